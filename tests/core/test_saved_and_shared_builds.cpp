// The saved-builds list ("items") and the content server's share request and reply.
#include <functional>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "support/file_size_limit.h"
#include "support/huge_list.h"
#include "support/peak_memory.h"
#include "support/settings_file.h"
#include "support/thread_clock.h"
#include "utils/build_share.h"
#include "utils/ini_reader.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/saved_builds.h"

namespace {
QStringList numbered(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QStringLiteral("{\"n\":%1}").arg(i);
    return out;
}

// The line of the list as QSettings writes it, each entry quoted with '"' and '\' escaped: made
// here, as QSettings takes minutes for a list of megabytes under the sanitizers.
QByteArray itemsLine(const QStringList& items) {
    QByteArray text = "items=";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) text += ", ";
        text += '"' + items[i].toUtf8().replace("\\", "\\\\").replace("\"", "\\\"") + '"';
    }
    return text + '\n';
}

// The list as the store holds a long one: as its text.
IniTextList heldAsText(const QStringList& items) {
    return iniTextList(readIniText(itemsLine(items), {}, 0).values.at(QStringLiteral("items")));
}

void writeStoreOf(const QString& file, const QStringList& items) {
    const QByteArray text = "[General]\n" + itemsLine(items);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(text), text.size());
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a piece of work took: its thread's CPU time, the wall clock, and how far the peak of the
// process's resident memory rose above what it held before (-1 where the system keeps no peak
// that can be reset).
struct Cost {
    double cpuMs = 0;
    qint64 wallMs = 0;
    qint64 peakKiB = -1;
};
Cost costOf(const std::function<void()>& work) {
    const bool reset = resetPeak();
    const qint64 before = statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const double clock = threadCpuMs();
    work();
    Cost cost{threadCpuMs() - clock, timer.elapsed()};
    if (reset && before > 0) cost.peakKiB = statusKiB("VmHWM:") - before;
    return cost;
}

// A save or a delete on a list of any length the store may hold: well under a second of work,
// and a few hundred megabytes at most.
void checkCost(const char* what, const Cost& cost) {
    qInfo("%s: %.0f ms of work, %lld ms, peak memory %lld MiB more", what, cost.cpuMs, cost.wallMs,
          cost.peakKiB < 0 ? -1 : cost.peakKiB >> 10);
    QVERIFY2(cost.cpuMs < 1000 * kBuildSlowdown, what);
#ifndef VEXMORA_SANITIZED
    // (AddressSanitizer keeps freed memory aside for a while: there its peak tells nothing.)
    if (cost.peakKiB >= 0) QVERIFY2(cost.peakKiB < 400 * 1024, what);
#endif
}
}  // namespace

class TestSavedAndSharedBuilds : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
    }
    void cleanupTestCase() { logger().setSink({}); }

    // Up to 100 entries a save only appends; above, the second oldest entry makes room and the
    // oldest one is never removed. A long list, held as its text, stays so.
    void savingKeepsTheListAtMost101_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("second");
        QTest::newRow("empty") << 0 << false << 1 << QString();
        QTest::newRow("one") << 1 << false << 2 << QStringLiteral("new");
        for (const bool asText : {false, true}) {
            const char* held = asText ? ", held as text" : "";
            QTest::addRow("100 stored%s", held)
                << 100 << asText << 101 << QStringLiteral("{\"n\":1}");
            QTest::addRow("101 stored%s", held)
                << 101 << asText << 101 << QStringLiteral("{\"n\":2}");
            // A list from elsewhere that the start could not cut (and said it keeps whole): a
            // save takes no more of it than the second oldest, for which it never keeps a copy.
            QTest::addRow("10,000 stored%s", held)
                << 10000 << asText << 10000 << QStringLiteral("{\"n\":2}");
        }
    }
    void savingKeepsTheListAtMost101() {
        QFETCH(int, stored);
        QFETCH(bool, asText);
        const IniTextList saved = withSavedBuild(
            asText ? heldAsText(numbered(stored)) : numbered(stored), QStringLiteral("new"));
        QCOMPARE(saved.isText(), asText);
        const QStringList after = saved.toList();
        QTEST(int(after.size()), "size");
        QCOMPARE(after.last(), QStringLiteral("new"));
        if (stored > 0) QCOMPARE(after.first(), QStringLiteral("{\"n\":0}"));
        if (after.size() > 1) QTEST(after.at(1), "second");
    }

    void savingTwiceAt100() {
        QStringList items = withSavedBuild(numbered(100), QStringLiteral("a")).toList();
        items = withSavedBuild(items, QStringLiteral("b")).toList();
        QCOMPARE(items.size(), 101);
        QCOMPARE(items.first(), QStringLiteral("{\"n\":0}"));
        QCOMPARE(items.at(1), QStringLiteral("{\"n\":2}"));
        QCOMPARE(items.mid(99), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    // A list far longer than a save leaves it: cut at start to the oldest and the 100 newest,
    // and only those are read for the saved strip, under their stored indices.
    void longListsAreCutToTheOldestAndTheNewest() {
        const QStringList items = numbered(10000);
        QStringList kept{items.first()};
        kept += items.mid(9900);
        QCOMPARE(trimmedSavedBuilds(items), kept);
        QCOMPARE(trimmedSavedBuilds(numbered(101)), numbered(101));

        QStringList records;
        for (int i = 0; i < 10000; ++i)
            records << QStringLiteral(R"({"character":"10000037","Constellation":%1,"weapon":)"
                                      R"("15502","weaponref":1,"artifactAselect":"",)"
                                      R"("artifactBselect":""})")
                           .arg(i % 7);
        const std::vector<SavedBuild> read = readSavedBuilds(records);
        QCOMPARE(read.size(), std::size_t(101));
        QCOMPARE(read.front().index, 0);
        QCOMPARE(read[1].index, 9900);
        QCOMPARE(read.back().index, 9999);
        QCOMPARE(read.back().build.cons, 9999 % 7);

    }

    // What a cut takes out of the list goes to a file first, one build a line, and comes back
    // from it exactly, whatever the entries hold.
    void keptAsideFileReadsBack_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("file");
        const QString record = QStringLiteral(R"({"character":"10000037","level":80,"x":1.0})");
        QTest::newRow("records, one a line")
            << QStringList{record, QStringLiteral("{\"n\":1}")}
            << QByteArray(R"({"character":"10000037","level":80,"x":1.0})" "\n" R"({"n":1})" "\n");
        QTest::newRow("a record over several lines")
            << QStringList{QStringLiteral("{\n  \"n\": 1\r\n}"), record}
            << QByteArray("\"{\\n  \\\"n\\\": 1\\r\\n}\"\n"
                          "{\"character\":\"10000037\",\"level\":80,\"x\":1.0}\n");
        QTest::newRow("an entry that looks like a written one")
            << QStringList{QStringLiteral("\"quoted\""), QStringLiteral("back\\slash")}
            << QByteArray("\"\\\"quoted\\\"\"\nback\\slash\n");
        QTest::newRow("empty entries and other scripts")
            << QStringList{QString(), QStringLiteral("天理 🌸"), QString()}
            << QByteArray("\n" "天理 🌸" "\n" "\n");
        QTest::newRow("nothing") << QStringList{} << QByteArray();
    }
    void keptAsideFileReadsBack() {
        QFETCH(QStringList, entries);
        const QByteArray text = savedBuildsFileText(entries);
        QTEST(text, "file");
        QCOMPARE(readSavedBuildsFileText(text), std::optional(entries));
    }

    // 10,000 stored: the 9,899 between the oldest and the 100 newest are written beside the
    // store under a name of their own (never over a file that is there), and only then cut. A
    // list too long to be held as strings is cut the same way, from its text.
    void longStoredListIsCutAfterItsCutPartIsKept_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("heldAsText");
        QTest::newRow("10,000 entries") << 10000 << false;
        QTest::newRow("a list held as its text") << 400000 << true;
    }
    void longStoredListIsCutAfterItsCutPartIsKept() {
        QFETCH(int, count);
        QFETCH(bool, heldAsText);
        const QStringList items = numbered(count);
        const int cutCount = count - 101;
        QStringList kept{items.first()};
        kept += items.mid(count - 100);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("long.ini"));
        const QDateTime now(QDate(2025, 1, 2), QTime(3, 4, 5));
        const QString taken = file + QStringLiteral(".saved-builds-20250102-030405");
        {
            QFile other(taken);
            QVERIFY(other.open(QIODevice::WriteOnly));
            QCOMPARE(other.write("the player's own"), qint64(16));
        }
        {
            writeStoreOf(file, items);
            Preferences store(file);
            QCOMPARE(store.storedTextList(QStringLiteral("items"))->isText(), heldAsText);
            const SavedBuildsCut cut = trimStoredSavedBuilds(store, now);
            QCOMPARE(cut.cut, cutCount);
            QVERIFY(cut.keptAside.ok());
            QCOMPARE(cut.keptAside.path, taken + QStringLiteral("-2"));
            QVERIFY(cut.writeError.isEmpty());
            const QString told = cut.message()();
            QVERIFY2(told.contains(QString::number(cutCount)) &&
                         told.contains(QDir::toNativeSeparators(cut.keptAside.path)),
                     qPrintable(told));
            QVERIFY(!told.startsWith(QStringLiteral("Error")));
            // Cut once: the next start has nothing to cut and nothing to tell.
            const SavedBuildsCut again = trimStoredSavedBuilds(store, now);
            QCOMPARE(again.cut, 0);
            QVERIFY(!again.message());
        }
        QCOMPARE(Preferences(file).textList(QStringLiteral("items")), std::optional(kept));
        QFile copy(taken + QStringLiteral("-2"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(readSavedBuildsFileText(copy.readAll()), std::optional(items.mid(1, cutCount)));
        QFile other(taken);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("the player's own"));
    }

    // When the cut part cannot be kept whole, nothing is cut; when the cut list cannot be
    // stored, the list stays whole and the copy made for it goes. Either way the player is told.
    void aCutThatCannotBeKeptCutsNothing_data() {
        QTest::addColumn<bool>("copyFails");
        QTest::addColumn<QString>("told");
        QTest::newRow("the copy cannot be written")
            << true << QStringLiteral("could not be moved to");
        QTest::newRow("the cut list cannot be stored")
            << false << QStringLiteral("could not be cut to the first and the 100 newest");
    }
    void aCutThatCannotBeKeptCutsNothing() {
        QFETCH(bool, copyFails);
        const QStringList items = numbered(10000);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        SavedBuildsCut cut;
        {
            Preferences store(file);
            QVERIFY(store.setTextList(QStringLiteral("items"), items).isEmpty());
            if (copyFails) {
                // The copy of 9,899 entries is larger than any file may grow now; the cut list
                // of 101 is not.
                FileSizeLimit limit(QFileInfo(file).size() / 4);
                cut = trimStoredSavedBuilds(store);
            } else {
                store.setWriteHookForTesting(
                    [](const QString& temporary) { QFile(temporary).resize(10); });
                cut = trimStoredSavedBuilds(store);
            }
        }
        QCOMPARE(Preferences(file).textList(QStringLiteral("items")), std::optional(items));
        QCOMPARE(cut.keptAside.ok(), !copyFails);
        QCOMPARE(cut.writeError.isEmpty(), copyFails);
        // Nothing is left beside the store but the store itself (its backup, its free lock).
        QCOMPARE(filesBesideStore(file), QStringList{QStringLiteral("prefs.ini")});
        QVERIFY(cut.message());
        const QString message = cut.message()();
        QFETCH(QString, told);
        QVERIFY2(message.startsWith(QStringLiteral("Error: ")) && message.contains(told),
                 qPrintable(message));
    }

    // A list of 12,000,000 short entries, 60 MB, as large as a store may be, that the start
    // could not cut (another instance held the lock, the disk was full) stays in the store, held
    // as its text. "Save Build" (the second oldest out, the record in) and deleting one of the
    // newest change exactly that in the file, leave every other byte of the list as it was, and
    // take a fraction of the time and memory that 12,000,000 strings would. A card older than
    // the list deletes nothing.
    void aListOfTwelveMillionEntriesChangesOnItsText() {
        constexpr qint64 kEntries = 12'000'000;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        QVERIFY(writeHugeList(file, kEntries));
        const QByteArray stored = readAll(file);
        Preferences store(file);
        QVERIFY(store.storedTextList(QStringLiteral("items"))->isText());

        // As QSettings writes it in a list: in quotation marks for its commas, '"' and '\'
        // escaped.
        const QString record =
            QStringLiteral("{\"character\":\"10000037\",\"name\":\"a, \\\"b\\\"\"}");
        const QByteArray recordText =
            "\"{\\\"character\\\":\\\"10000037\\\",\\\"name\\\":\\\"a, \\\\\\\"b\\\\\\\"\\\"}\"";
        PreferencesWriteError error;
        const Cost saving = costOf([&] { error = saveBuildRecord(store, record); });
        QVERIFY(error.isEmpty());
        checkCost("saving", saving);
        if (QTest::currentTestFailed()) return;
        QByteArray saved = readAll(file);
        {
            // "[General]\nitems=e0, e2, e3, …, e11999999, record\n"
            const QByteArrayView before(stored);
            const QByteArrayView rest = before.sliced(hugeEntryAt(2)).chopped(1);
            QCOMPARE(saved.size(), before.size() - 5 + 2 + recordText.size());
            QVERIFY(saved.startsWith(before.first(hugeEntryAt(1))));
            QVERIFY(QByteArrayView(saved).sliced(hugeEntryAt(1), rest.size()) == rest);
            QCOMPARE(saved.last(recordText.size() + 3), ", " + recordText + "\n");
        }

        // Entry k (k >= 1) is now hugeEntry(k + 1), at hugeEntryAt(k).
        const int index = int(kEntries - 51);
        QVERIFY(!deleteSavedBuild(store, index, QString::fromLatin1(hugeEntry(index)), &error));
        QVERIFY(error.isEmpty());
        QVERIFY(readAll(file) == saved);
        bool removed = false;
        const Cost deleting = costOf([&] {
            removed =
                deleteSavedBuild(store, index, QString::fromLatin1(hugeEntry(index + 1)), &error);
        });
        QVERIFY(removed && error.isEmpty());
        checkCost("deleting", deleting);
        if (QTest::currentTestFailed()) return;
        const QByteArray deleted = readAll(file);
        QCOMPARE(deleted.size(), saved.size() - 5);
        QVERIFY(deleted.startsWith(QByteArrayView(saved).first(hugeEntryAt(index))));
        QVERIFY(QByteArrayView(deleted).sliced(hugeEntryAt(index)) ==
                QByteArrayView(saved).sliced(hugeEntryAt(index + 1)));
    }

    // Through the store: no "items" yet gives a list of one record, and the records come back
    // whole (they are full of commas and quotes).
    void savingThroughTheStore() {
        const QString file = dir_.filePath(QStringLiteral("prefs.ini"));
        const QString first = QStringLiteral(R"({"character":"10000037","level":80,"x":1.0})");
        const QString second = QStringLiteral("{\"character\":\"diy\",\"name\":\"a, \\\"b\\\"\"}");
        {
            Preferences store(file);
            QVERIFY(!store.contains(QStringLiteral("items")));
            saveBuildRecord(store, first);
        }
        {
            Preferences store(file);
            QCOMPARE(store.textList(QStringLiteral("items")), std::optional(QStringList{first}));
            saveBuildRecord(store, second);
        }
        Preferences store(file);
        QCOMPARE(store.textList(QStringLiteral("items")),
                 std::optional(QStringList{first, second}));
    }

    // The record travels as a text inside the body, so it is encoded twice.
    void requestBody() {
        const std::string record = "{\"character\":\"10000037\",\"atk\":1.0,\"n\":\"a\\\"b\"}";
        const std::string body = shareRequestBody("10000037", record);
        QCOMPARE(QByteArray::fromStdString(body),
                 QByteArray("{\"data\":{\"character\":\"10000037\",\"buildinfo\":"
                            "\"{\\\"character\\\":\\\"10000037\\\",\\\"atk\\\":1.0,\\\"n\\\":"
                            "\\\"a\\\\\\\"b\\\"}\"}}"));
        const Json parsed = Json::parse(body);
        QCOMPARE(parsed["data"]["buildinfo"].get<std::string>(), record);
    }

    // Only a number (or a text of digits) becomes part of the share link.
    void buildNumberFromTheReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("number");  // empty: none
        QTest::newRow("integer") << QByteArray(R"({"data":{"id":77,"attributes":{}}})") << "77";
        QTest::newRow("zero") << QByteArray(R"({"data":{"id":0}})") << "0";
        QTest::newRow("digits text") << QByteArray(R"({"data":{"id":"1234"}})") << "1234";
        QTest::newRow("large") << QByteArray(R"({"data":{"id":9007199254740993}})")
                               << "9007199254740993";
        QTest::newRow("no data") << QByteArray(R"({"error":"x"})") << "";
        QTest::newRow("data not an object") << QByteArray(R"({"data":[1]})") << "";
        QTest::newRow("no id") << QByteArray(R"({"data":{}})") << "";
        QTest::newRow("negative") << QByteArray(R"({"data":{"id":-3}})") << "";
        QTest::newRow("real") << QByteArray(R"({"data":{"id":7.5}})") << "";
        QTest::newRow("path text") << QByteArray(R"({"data":{"id":"1/../../evil"}})") << "";
        QTest::newRow("address text")
            << QByteArray("{\"data\":{\"id\":\"7&next=https://evil\"}}") << "";
        QTest::newRow("empty text") << QByteArray(R"({"data":{"id":""}})") << "";
        QTest::newRow("not JSON") << QByteArray("<html>ok</html>") << "";
        QTest::newRow("array") << QByteArray("[]") << "";
    }
    void buildNumberFromTheReply() {
        QFETCH(QByteArray, reply);
        const auto number = sharedBuildNumber(reply.toStdString());
        QTEST(number ? QString::fromStdString(*number) : QString(), "number");
    }
};

QTEST_GUILESS_MAIN(TestSavedAndSharedBuilds)
#include "test_saved_and_shared_builds.moc"
