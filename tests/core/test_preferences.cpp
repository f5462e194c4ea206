// The preference store's file: read straight from its bytes by a reader that agrees with what
// QSettings writes and leaves out what it does not; two instances on one file; a file that does
// not read whole kept aside, with the backup of the last whole one standing in; an unusable
// temporary folder; leftovers of killed writes.
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "support/file_size_limit.h"
#include "support/other_instance_holding.h"
#include "support/plain_user.h"
#include "support/prefs_churn.h"
#include "support/settings_file.h"
#include "support/thread_clock.h"
#include "utils/ini_reader.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/preferences_files.h"
#include "utils/preferences_notice.h"
#include "utils/saved_builds.h"
#include "utils/system_reason.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QString kItems = QStringLiteral("items");
// A wait for the lock that no bound of a test comes near.
constexpr std::chrono::milliseconds kLongLockWait{20'000};

QStringList asList(const QVariant& v) {
    if (!v.isValid()) return {};
    return v.typeId() == QMetaType::QStringList ? v.toStringList() : QStringList{v.toString()};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a good file of the program holds, as QSettings writes it.
const QByteArray kGood =
    "[General]\n"
    "items=\"{\\\"character\\\":\\\"10000037\\\",\\\"level\\\":80}\", "
    "\"{\\\"character\\\":\\\"10000052\\\",\\\"level\\\":90}\"\n"
    "locale=ja\n"
    "savedstate=\"{\\\"character\\\":\\\"10000037\\\",\\\"level\\\":70}\"\n";
const QStringList kGoodItems{QStringLiteral(R"({"character":"10000037","level":80})"),
                             QStringLiteral(R"({"character":"10000052","level":90})")};

}  // namespace

class TestPreferences : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QStringList log_;

    // The value QSettings writes for `items` as a list.
    QByteArray valueQSettingsWrites(const QStringList& items) {
        const QString file = freshFile();
        {
            QSettings out(file, QSettings::IniFormat);
            out.setValue(kItems, items);
        }
        const QByteArray bytes = readAll(file);
        const qsizetype from = bytes.indexOf("items=") + 6;
        return bytes.mid(from, bytes.indexOf('\n', from) - from);
    }

    // A folder of its own for each case: copies kept aside and backups land beside the file.
    QString freshFile() {
        static int n = 0;
        const QString folder = dir_.filePath(QStringLiteral("case%1").arg(++n));
        QDir().mkpath(folder);
        return folder + QStringLiteral("/prefs.ini");
    }
    QStringList keptAside(const QString& file) const {
        const QFileInfo info(file);
        return info.absoluteDir().entryList({info.fileName() + QStringLiteral(".unreadable-*")},
                                            QDir::Files);
    }

  private slots:
    void initTestCase() {
        logger().setSink([this](std::string_view l) { log_ << QString::fromUtf8(l); });
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() { log_.clear(); }

    // --- the reader ---

    // Whatever QSettings writes, the reader reads whole and the same.
    void readerReadsWhatQSettingsWrites_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        const auto row = [](const char* name, const QString& key, const QVariant& value) {
            QTest::newRow(name) << key << value;
        };
        row("plain", "locale", QStringLiteral("zh_CN"));
        row("empty text", "uid", QString());
        row("build record", "savedstate",
            QStringLiteral("{\"character\":\"10000037\",\"atk\":[1, 2.0],\"n\":\"a\\\"b\"}"));
        row("comment and section marks", "x", QStringLiteral("a;b=c#d [e] \"f\""));
        row("blanks at both ends", "x", QStringLiteral("  padded  "));
        row("escapes", "x", QStringLiteral("C:\\dir\\new\nline\ttab\r\a\b\f\v?'"));
        row("control characters before digits", "x",
            QString(QChar(1)) + QStringLiteral("1") + QChar(0) + QStringLiteral("7f"));
        row("at sign", "x", QStringLiteral("@Invalid()"));
        row("double at sign", "x", QStringLiteral("@@x"));
        row("CJK and emoji", "x", QStringLiteral("自定义, 角色 キャラ 😀"));
        row("empty list", "items", QStringList{});
        row("one entry", "items", QStringList{QStringLiteral("a, b")});
        row("empty entries", "items",
            QStringList{QString(), QStringLiteral("b"), QString(), QStringLiteral("@c")});
        row("entries with blanks", "items",
            QStringList{QStringLiteral(" a"), QStringLiteral("b ")});
        row("key in a group", "window/geometry", QStringLiteral("0 0 800 600"));
        row("key with odd characters", "my key%=é/中", QStringLiteral("v"));
        row("key named like the general section", "General/x", QStringLiteral("v"));
    }
    void readerReadsWhatQSettingsWrites() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QString file = freshFile();
        {
            QSettings out(file, QSettings::IniFormat);
            out.setValue(key, value);
            out.setValue(QStringLiteral("zz"), QStringLiteral("after"));  // nothing runs over
        }
        const IniContent read = readIniText(readAll(file));
        QVERIFY2(read.whole(),
                 qPrintable(read.unreadable +
                            (read.problems.empty() ? QString() : read.problems[0].why)));
        QCOMPARE(read.values.size(), std::size_t(2));
        QVERIFY(read.values.count(key));
        QCOMPARE(asList(read.values.at(key)), asList(value));
        QCOMPARE(read.values.at(QStringLiteral("zz")).toString(), QStringLiteral("after"));
    }

    // A line QSettings would misread is left out and reported; the lines around it are read.
    void readerLeavesOutWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("unreadable");  // the whole text; empty when lines are read
        QTest::addColumn<int>("line");            // the first line left out
        QTest::addColumn<QString>("key");         // its key, when it has one
        QTest::addColumn<QStringList>("read");

        const QStringList around{QStringLiteral("locale"), QStringLiteral("uid")};
        const auto lines = [](const char* middle) {
            return QByteArray("[General]\nlocale=ja\n") + middle + "\nuid=800123456\n";
        };
        QTest::newRow("empty key") << lines("=1") << "" << 3 << "" << around;
        QTest::newRow("key of slashes only") << lines("/=1") << "" << 3 << "" << around;
        QTest::newRow("opening quote lost")
            << lines("items={\\\"a\\\":1,\\\"b\\\":2}\", \"{\\\"c\\\":3}\"") << "" << 3 << "items"
            << around;
        QTest::newRow("closing quote lost")
            << lines("items=\"{\\\"a\\\":1}\", \"{\\\"b\\\":2}") << "" << 3 << "items" << around;
        QTest::newRow("text after a quoted entry")
            << lines("items=\"a\"b, \"c\"") << "" << 3 << "items" << around;
        QTest::newRow("neither key nor section") << lines("garbage") << "" << 3 << "" << around;
        QTest::newRow("backslash at the end")
            << lines("savedstate=abc\\") << "" << 3 << "savedstate" << around;
        QTest::newRow("unknown escape")
            << lines("savedstate=a\\qb") << "" << 3 << "savedstate" << around;
        QTest::newRow("value of another kind")
            << lines("savedstate=@ByteArray(abc)") << "" << 3 << "savedstate" << around;
        QTest::newRow("section cut short, later keys stay where they were")
            << lines("[Gener") << "" << 3 << "" << around;
        QTest::newRow("an entry of another kind, the others kept")
            << lines("items=@Variant(x), \"{\\\"n\\\":1}\"") << "" << 3 << "items"
            << QStringList{QStringLiteral("items"), QStringLiteral("locale"),
                           QStringLiteral("uid")};
        QTest::newRow("comments carry nothing")
            << lines("; a comment\n# another") << "" << 0 << "" << around;
        QTest::newRow("UTF-16 with its mark")
            << utf16File(kGood) << "UTF-16" << 0 << "" << QStringList{};
        QTest::newRow("UTF-16 without a mark")
            << utf16File(kGood).mid(2) << "UTF-16" << 0 << "" << QStringList{};
        QTest::newRow("binary garbage")
            << QByteArray("\x89PNG\r\n\x1a\n\xff\xd8\xff\xe0garbage", 19) << "not UTF-8" << 0 << ""
            << QStringList{};
        QTest::newRow("bytes with a NUL")
            << QByteArray("locale=ja\nx=\0\0\0", 15) << "binary" << 0 << "" << QStringList{};
    }
    void readerLeavesOutWhatItCannotRead() {
        QFETCH(QByteArray, text);
        QFETCH(QString, unreadable);
        QFETCH(int, line);
        QFETCH(QString, key);
        QFETCH(QStringList, read);
        const IniContent content = readIniText(text);
        QVERIFY2(unreadable.isEmpty() ? content.unreadable.isEmpty()
                                      : content.unreadable.contains(unreadable),
                 qPrintable(content.unreadable));
        QStringList keys;
        for (const auto& [k, v] : content.values) keys << k;
        QCOMPARE(keys, read);
        if (line == 0 && unreadable.isEmpty()) {
            QVERIFY(content.whole());
            return;
        }
        QVERIFY(!content.whole());
        if (line == 0) return;
        QCOMPARE(content.problems.front().line, line);
        QCOMPARE(content.problems.front().key, key);
        if (!key.isEmpty()) QVERIFY(content.unreadKeys().contains(key));
    }

    // The program writes about ten keys: a text of far more keys or lines than that does not
    // read whole, and of it only the program's own keys are taken. A file that reads whole stays
    // whole with the program's keys added to it. Lines left out are counted, the first kept.
    void readerBoundsWhatItTakes_data() {
        QTest::addColumn<int>("otherKeys");
        QTest::addColumn<int>("blankLines");
        QTest::addColumn<int>("badLines");
        QTest::addColumn<QString>("fault");  // empty: the text reads whole
        QTest::newRow("the limit of other keys, and the program's") << kIniKeyLimit << 0 << 0 << "";
        QTest::newRow("one key too many")
            << kIniKeyLimit + 1 << 0 << 0 << "it holds far more keys than this program writes";
        QTest::newRow("too many lines")
            << 0 << kIniLineLimit << 0 << "it holds far more lines than this program writes";
        QTest::newRow("many lines left out") << 0 << 0 << 250
                                             << "line 3: a line that is neither "
                                                "a key nor a section, and 249 more";
    }
    void readerBoundsWhatItTakes() {
        QFETCH(int, otherKeys);
        QFETCH(int, blankLines);
        QFETCH(int, badLines);
        QFETCH(QString, fault);
        // As QSettings writes them, in the order of their keys.
        QByteArray text = "[General]\n" + kGood.mid(10, kGood.indexOf("locale=") - 10);
        for (int i = 0; i < badLines; ++i) text += "garbage\n";
        for (int i = 0; i < otherKeys; ++i) text += "key" + QByteArray::number(i) + "=v\n";
        text += QByteArray(blankLines, '\n');
        text += kGood.mid(kGood.indexOf("locale="));
        text += "selectedThemeId=3\nuid=800123456\nwindowGeometry=0 0 800 600\n";

        const IniContent read = readIniText(text, kPreferenceKeys);
        QCOMPARE(read.whole(), fault.isEmpty());
        QCOMPARE(faultOf(read).text(), fault);
        QCOMPARE(read.values.size(), std::size_t(otherKeys <= kIniKeyLimit ? otherKeys + 6 : 6));
        QCOMPARE(asList(read.values.at(kItems)), kGoodItems);
        QCOMPARE(read.values.at(QStringLiteral("windowGeometry")).toString(),
                 QStringLiteral("0 0 800 600"));
        QCOMPARE(read.problemLines, std::size_t(badLines));
        QCOMPARE(read.problems.size(), std::min(std::size_t(badLines), kIniProblemsKept));
    }

    // A text read in pieces (a large file is never held whole) reads as it does whole, wherever
    // it is cut: between the two characters of a line end, inside a UTF-8 character, inside the
    // first bytes that tell UTF-16 or the mark of UTF-8.
    void readerInPiecesReadsTheSame_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("lines ending in CR LF, CR and LF") << QByteArray(
            "[General]\r\nlocale=ja\ruid=1\r\r\nitems=a, b\n\r;c\r\nx=\"q\"\r\n"
            "garbage\r");
        QTest::newRow("mark of UTF-8 and CJK")
            << QByteArray("\xEF\xBB\xBFlocale=\xE4\xB8\xAD\xE6\x96\x87\nuid=2\n");
        QTest::newRow("UTF-16") << utf16File("locale=ja\n");
        QTest::newRow("not UTF-8, then binary") << QByteArray("a=\xFF\nb=1\nc=\0\n", 13);
        QTest::newRow("not UTF-8 only") << QByteArray("a=1\nb=\xE4\xB8\n");
        QTest::newRow("lines left out") << QByteArray("=1\n[Gen\nlocale=\"ja\nlocale=en\n");
        QTest::newRow("two bytes") << QByteArray("\0a", 2);
    }
    void readerInPiecesReadsTheSame() {
        QFETCH(QByteArray, text);
        const IniContent whole = readIniText(text, kPreferenceKeys);
        for (qsizetype cut = 1; cut < text.size(); ++cut) {
            for (qsizetype second = cut; second <= text.size(); ++second) {
                IniReader reader(kPreferenceKeys);
                reader.add(QByteArrayView(text).first(cut));
                reader.add(QByteArrayView(text).sliced(cut, second - cut));
                reader.add(QByteArrayView(text).sliced(second));
                const IniContent pieces = reader.finish();
                const QByteArray where =
                    QByteArray::number(cut) + ", " + QByteArray::number(second);
                QVERIFY2(pieces.unreadable == whole.unreadable, where);
                QVERIFY2(pieces.problemLines == whole.problemLines, where);
                QVERIFY2(pieces.values == whole.values, where);
                for (std::size_t i = 0; i < whole.problems.size(); ++i)
                    QVERIFY2(pieces.problems[i].line == whole.problems[i].line, where);
            }
        }
    }

    // A list longer than kIniListHeldBytes is checked as any other but kept as its text: it gives
    // the entries QSettings wrote, all or a few at a time, read whole or in pieces; what cannot
    // be read of it is reported as in a short list; and a write of another key keeps every entry.
    void longListIsHeldAsItsText() {
        const QString file = freshFile();
        // Plain and quoted entries, escapes and other scripts all along; near the end, one that
        // begins with "@" like a value of another kind, which is read the long way from there.
        const QStringList odd{QString(), QStringLiteral("a, \"b\""), QStringLiteral("天理 🌸"),
                              QStringLiteral("  padded  "), QStringLiteral("back\\slash\n")};
        QStringList items;
        for (int i = 0; i < 300000; ++i)
            items << (i % 1000 >= 500 && i % 1000 < 500 + odd.size()
                          ? odd[i % 1000 - 500]
                          : QStringLiteral("{\"n\":%1}").arg(i));
        items[299000] = QStringLiteral("@@x");
        {
            QSettings out(file, QSettings::IniFormat);
            out.setValue(kItems, items);
            out.setValue(QStringLiteral("locale"), QStringLiteral("ja"));
        }
        const QByteArray bytes = readAll(file);
        QVERIFY(bytes.size() > kIniListHeldBytes);

        const IniContent read = readIniText(bytes, kPreferenceKeys);
        QVERIFY(read.whole());
        QCOMPARE(read.values.at(kItems).typeId(), qMetaTypeId<IniTextList>());
        const IniTextList list = iniTextList(read.values.at(kItems));
        QVERIFY(list.isText());
        QCOMPARE(list.size(), items.size());
        QCOMPARE(list.toList(), items);
        QCOMPARE(list.entries(1000, 1006), items.mid(1000, 6));
        QCOMPARE(list.entries(items.size() - 3, items.size() + 5), items.mid(items.size() - 3));
        int given = 0;
        QVERIFY(!list.forEach(5, 100, [&given](const QString&) { return ++given < 3; }));
        QCOMPARE(given, 3);
        QVERIFY(list == IniTextList(items));
        QStringList changed = items;
        changed.last() += QLatin1Char('x');
        QVERIFY(!(list == IniTextList(changed)));
        IniReader pieces(kPreferenceKeys);
        pieces.add(QByteArrayView(bytes).first(bytes.size() / 2));
        pieces.add(QByteArrayView(bytes).sliced(bytes.size() / 2));
        QVERIFY(pieces.finish().values == read.values);

        const QByteArray withOther = QByteArray(bytes).replace("items=", "items=@Variant(x), ");
        const IniContent other = readIniText(withOther, kPreferenceKeys);
        QCOMPARE(other.problemLines, std::size_t(1));
        QCOMPARE(other.problems.front().why,
                 QStringLiteral("an entry that is not a text, left out"));
        QVERIFY(iniTextList(other.values.at(kItems)) == IniTextList(items));
        const IniContent broken =
            readIniText(QByteArray(bytes).replace("items=", "items=\\q"), kPreferenceKeys);
        QCOMPARE(broken.problems.front().why, QStringLiteral("an unknown escape"));
        QVERIFY(!broken.values.count(kItems));
        const IniContent late = readIniText(
            QByteArray(bytes).replace("\"  padded  \",", "\"  padded  \"x,"), kPreferenceKeys);
        QCOMPARE(late.problems.front().why, QStringLiteral("text after a quoted entry"));
        QVERIFY(!late.values.count(kItems));

        // Written back as the text it was read as, never made whole.
        Preferences store(file);
        QVERIFY(store.setText(QStringLiteral("uid"), QStringLiteral("1")).isEmpty());
        const qsizetype line = bytes.indexOf("\nitems=") + 1;
        QVERIFY(readAll(file).contains(bytes.mid(line, bytes.indexOf('\n', line) + 1 - line)));
        const Preferences again(file);
        QCOMPARE(again.textList(kItems), std::optional(items));
        QCOMPARE(again.text(QStringLiteral("uid")), std::optional<QString>("1"));
    }

    // An entry the store writes itself, appended to a list held as its text: byte for byte what
    // QSettings writes for that text in a list, so the file stays one that both read.
    void listEntryIsWrittenAsQSettingsWritesIt_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("build record")
            << QStringLiteral("{\"character\":\"10000037\",\"atk\":[1, 2.0],\"n\":\"a\\\"b\"}");
        QTest::newRow("comma") << QStringLiteral("a,b");
        QTest::newRow("semicolon") << QStringLiteral("a;b");
        QTest::newRow("equals sign") << QStringLiteral("a=b");
        QTest::newRow("blank at the start") << QStringLiteral(" a");
        QTest::newRow("blank at the end") << QStringLiteral("a ");
        QTest::newRow("blanks inside") << QStringLiteral("a b");
        QTest::newRow("tabs at both ends") << QStringLiteral("\ta\t");
        QTest::newRow("escapes") << QStringLiteral("C:\\dir\\new\nline\ttab\r\a\b\f\v?'\"");
        QTest::newRow("control characters before hex digits")
            << QString(QChar(1)) + QStringLiteral("1fG") + QChar(0x1f) + QStringLiteral("aB9 ") +
                   QChar(0x7f) + QStringLiteral("e");
        QTest::newRow("NUL characters")
            << QString(QChar(0)) + QStringLiteral("7a") + QChar(0) + QStringLiteral("x");
        QTest::newRow("at sign") << QStringLiteral("@x");
        QTest::newRow("two at signs") << QStringLiteral("@@x");
        QTest::newRow("like a value of another kind") << QStringLiteral("@Variant(x)");
        QTest::newRow("like an empty list") << QStringLiteral("@Invalid()");
        QTest::newRow("like a marked text") << QStringLiteral("@String(x)");
        QTest::newRow("at sign inside") << QStringLiteral("a@b");
        QTest::newRow("beyond ASCII") << QStringLiteral("é ÿ Ā 自定义 キャラ 😀");
    }
    void listEntryIsWrittenAsQSettingsWritesIt() {
        QFETCH(QString, text);
        const QString file = freshFile();
        {
            QSettings out(file, QSettings::IniFormat);
            out.setValue(kItems, QStringList{text, QStringLiteral("b")});
        }
        QCOMPARE(readAll(file), "[General]\nitems=" + iniListEntryText(text) + ", b\n");
    }

    // A list held as its text is changed on it: an entry removed (the second oldest, by a save;
    // any, by a delete) and one appended leave the text QSettings writes for the changed list,
    // byte for byte, the other entries as they were. What it held besides its texts (entries
    // of another kind, a comment) goes, as when QSettings writes the list again. A text no
    // UTF-8 file holds makes it strings.
    void longListIsChangedOnItsText_data() {
        QTest::addColumn<QByteArray>("value");  // as the file holds it
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QString>("appended");  // null: none
        QTest::addColumn<bool>("asText");       // held as text still
        const QStringList odd{QStringLiteral("{\"n\":0}"),
                              QStringLiteral("plain"),
                              QString(),
                              QStringLiteral(" padded "),
                              QStringLiteral("a, \"b\""),
                              QStringLiteral("@at"),
                              QString(QChar(0)) + QStringLiteral("1"),
                              QStringLiteral("天理 🌸"),
                              QStringLiteral("{\"n\":8}")};
        const QByteArray written = valueQSettingsWrites(odd);
        const QString record = QStringLiteral("{\"character\":\"10000037\",\"x\":\"a, b\"}");
        const QString none;
        QTest::newRow("the first removed") << written << QList<int>{0} << none << true;
        QTest::newRow("the second removed") << written << QList<int>{1} << none << true;
        QTest::newRow("an empty one removed") << written << QList<int>{2} << none << true;
        QTest::newRow("the last removed") << written << QList<int>{8} << none << true;
        QTest::newRow("one appended") << written << QList<int>{} << record << true;
        QTest::newRow("the second removed, one appended (a save)")
            << written << QList<int>{1} << record << true;
        QTest::newRow("two removed, two appended")
            << written << QList<int>{4, 1} << QStringLiteral("@x") << true;
        QTest::newRow("down to one entry") << QByteArray("a, b") << QList<int>{0} << none << true;
        QTest::newRow("down to none") << QByteArray("a, b") << QList<int>{1, 0} << none << false;
        QTest::newRow("down to none, one appended")
            << QByteArray("a, b") << QList<int>{0, 0} << QStringLiteral("c") << false;
        QTest::newRow("entries of another kind and a comment go")
            << QByteArray("@Variant(x), a, @ByteArray(y), \"b, c\" ; note") << QList<int>{0}
            << QStringLiteral("d") << true;
        QTest::newRow("a comment goes")
            << QByteArray("a, \"b;\" ; note") << QList<int>{} << QStringLiteral("c") << true;
        QTest::newRow("blanks around entries go")
            << QByteArray("  a  ,b,  \"c;\"  ") << QList<int>{1} << QStringLiteral("d") << true;
        QTest::newRow("a text no file holds")
            << QByteArray("a, b") << QList<int>{} << QString(QChar(0xD800)) << false;
    }
    void longListIsChangedOnItsText() {
        QFETCH(QByteArray, value);
        QFETCH(QList<int>, removed);
        QFETCH(QString, appended);
        const QByteArray line = "items=" + value + "\n";
        IniTextList list = iniTextList(readIniText(line, {}, 0).values.at(kItems));
        QVERIFY(list.isText());
        QStringList entries = asList(readIniText(line).values.at(kItems));
        for (const int i : removed) {
            list.removeAt(i);
            entries.removeAt(i);
        }
        if (!appended.isNull()) {
            list.append(appended);
            entries.append(appended);
            // Then one more, onto the text just changed.
            list.append(QStringLiteral("z"));
            entries.append(QStringLiteral("z"));
        }
        QCOMPARE(list.toList(), entries);
        QCOMPARE(list.size(), entries.size());
        QTEST(list.isText(), "asText");
        if (list.isText()) QCOMPARE(list.valueText().toByteArray(), valueQSettingsWrites(entries));
    }

    // --- two instances on one file ---

    // Each write reads the file again and changes only its own key: neither window's saved build
    // is lost to the other's autosave or save, and the last autosave's build is the one kept.
    void twoStoresOnOneFileKeepEachOthersBuilds() {
        const QString file = freshFile();
        writeAll(file, kGood);
        Preferences a(file);
        Preferences b(file);  // opened before A saves anything

        QVERIFY(saveBuildRecord(a, QStringLiteral(R"({"by":"a"})")).isEmpty());
        QVERIFY(
            b.setText(QStringLiteral("savedstate"), QStringLiteral(R"({"from":"b"})")).isEmpty());
        QCOMPARE(Preferences(file).textList(kItems),
                 std::optional(kGoodItems + QStringList{R"({"by":"a"})"}));

        QVERIFY(saveBuildRecord(b, QStringLiteral(R"({"by":"b"})")).isEmpty());
        QVERIFY(
            a.setText(QStringLiteral("savedstate"), QStringLiteral(R"({"from":"a"})")).isEmpty());
        QVERIFY(a.setText(QStringLiteral("locale"), QStringLiteral("en")).isEmpty());

        const Preferences after(file);
        QCOMPARE(after.textList(kItems),
                 std::optional(kGoodItems + QStringList{R"({"by":"a"})", R"({"by":"b"})"}));
        QCOMPARE(after.text(QStringLiteral("savedstate")),
                 std::optional<QString>(R"({"from":"a"})"));
        QCOMPARE(after.text(QStringLiteral("locale")), std::optional<QString>("en"));
        // Each one reads what the other wrote, and deletes by the list as it stands.
        QCOMPARE(b.text(QStringLiteral("locale")), std::optional<QString>("en"));
        QVERIFY(deleteSavedBuild(b, 2, QStringLiteral(R"({"by":"a"})")));
        QCOMPARE(a.textList(kItems), std::optional(kGoodItems + QStringList{R"({"by":"b"})"}));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(readAll(file + QStringLiteral(".lock")), QByteArray());  // free
    }

    // A value this store wrote before is written again when another store has replaced it since:
    // the write is decided from the file, not from what this store last wrote.
    void aWriteIsDecidedFromTheFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text (the locale)") << "text";
        QTest::newRow("integer (the theme)") << "integer";
        QTest::newRow("list") << "list";
    }
    void aWriteIsDecidedFromTheFile() {
        QFETCH(QString, kind);
        const QString file = freshFile();
        writeAll(file, kGood);
        Preferences a(file);
        Preferences b(file);
        const auto set = [&kind](Preferences& store, const QString& value) {
            if (kind == QLatin1String("text"))
                return store.setText(QStringLiteral("locale"), value);
            if (kind == QLatin1String("integer"))
                return store.setInteger(QStringLiteral("selectedThemeId"), value.toInt());
            return store.setTextList(QStringLiteral("list"), QStringList{value, value});
        };
        const auto stored = [&kind](const QString& path) {
            const Preferences store(path);
            if (kind == QLatin1String("text"))
                return store.text(QStringLiteral("locale")).value_or(QString());
            if (kind == QLatin1String("integer"))
                return QString::number(
                    store.integer(QStringLiteral("selectedThemeId")).value_or(0));
            return store.textList(QStringLiteral("list")).value_or(QStringList{}).value(1);
        };
        QVERIFY(set(a, QStringLiteral("1")).isEmpty());
        QVERIFY(set(b, QStringLiteral("2")).isEmpty());
        QCOMPARE(stored(file), QStringLiteral("2"));
        QVERIFY(set(a, QStringLiteral("1")).isEmpty());
        QCOMPARE(stored(file), QStringLiteral("1"));
        // A file that already holds the value is left as it is.
        const QDateTime written = QFileInfo(file).lastModified();
        const QByteArray bytes = readAll(file);
        QVERIFY(set(b, QStringLiteral("1")).isEmpty());
        QCOMPARE(readAll(file), bytes);
        QCOMPARE(QFileInfo(file).lastModified(), written);
    }

    // --- files that do not read whole ---

    // The file is kept aside byte for byte, the player told once, what was read stays, what
    // could not be read comes from the backup of the last whole file, and the store writes again.
    void damagedFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<bool>("withBackup");
        QTest::addColumn<QStringList>("unread");
        QTest::addColumn<QString>("locale");  // what the store holds after opening
        QTest::addColumn<QStringList>("items");

        const QByteArray emptyKey = QByteArray(kGood).insert(10, "=1\n");
        QByteArray lostQuote = kGood;
        lostQuote.replace("items=\"{", "items={");
        const QByteArray garbage("\x13\x37\xfe\xed\x00\xff garbage \x80\x81", 17);
        for (bool backup : {false, true}) {
            const char* with = backup ? ", backup" : "";
            QTest::addRow("empty key%s", with)
                << emptyKey << backup << QStringList{} << "ja" << kGoodItems;
            QTest::addRow("opening quote lost%s", with)
                << lostQuote << backup << QStringList{kItems} << "ja"
                << (backup ? QStringList{QStringLiteral("kept")} : QStringList{});
            QTest::addRow("garbage%s", with)
                << garbage << backup << QStringList{} << (backup ? "zh_CN" : "")
                << (backup ? QStringList{"kept"} : QStringList{});
            QTest::addRow("UTF-16%s", with)
                << utf16File(kGood) << backup << QStringList{} << (backup ? "zh_CN" : "")
                << (backup ? QStringList{"kept"} : QStringList{});
        }
    }
    void damagedFileIsKeptAside() {
        QFETCH(QByteArray, damaged);
        QFETCH(bool, withBackup);
        QFETCH(QStringList, unread);
        QFETCH(QString, locale);
        QFETCH(QStringList, items);
        const QString file = freshFile();
        if (withBackup) {
            {
                QSettings good(file, QSettings::IniFormat);
                good.setValue(QStringLiteral("locale"), QStringLiteral("zh_CN"));
                good.setValue(kItems, QStringList{QStringLiteral("kept")});
            }
            { const Preferences opened(file); }  // read whole: it becomes the backup
            QVERIFY(QFileInfo::exists(file + QStringLiteral(".bak")));
        }
        const QByteArray backupBefore = readAll(file + QStringLiteral(".bak"));
        writeAll(file, damaged);

        Preferences store(file);
        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QVERIFY(notice.has_value());
        QVERIFY(!store.takeNotice().has_value());  // once
        QVERIFY(notice->keepError.isEmpty());
        QCOMPARE(keptAside(file).size(), 1);
        QCOMPARE(notice->keptAs, QFileInfo(file).absolutePath() + '/' + keptAside(file).front());
        QCOMPARE(readAll(notice->keptAs), damaged);
        QCOMPARE(notice->unreadKeys, unread);
        QVERIFY(!notice->fault.text().isEmpty());
        QCOMPARE(notice->restoredFrom.isEmpty(),
                 !withBackup || QTest::currentDataTag() == QLatin1String("empty key, backup"));
        QCOMPARE(store.text(QStringLiteral("locale")).value_or(QString()), locale);
        QCOMPARE(store.textList(kItems).value_or(QStringList{}), items);
        // The backup stays the last whole file: the damaged one never replaces it.
        QCOMPARE(readAll(file + QStringLiteral(".bak")), backupBefore);

        // The file in place now reads whole, and the next save succeeds.
        QVERIFY(readIniText(readAll(file)).whole());
        QVERIFY(saveBuildRecord(store, QStringLiteral(R"({"new":1})")).isEmpty());
        Preferences again(file);
        QVERIFY(!again.takeNotice().has_value());
        QCOMPARE(again.textList(kItems), std::optional(items + QStringList{R"({"new":1})"}));
        QCOMPARE(keptAside(file).size(), 1);
        QVERIFY(log_.filter(QStringLiteral("kept as")).size() == 1);
    }

    // A store of millions of keys the program never wrote (within the size cap), found at start
    // or put in place while the store is open, costs well under a second to open and to save a
    // build in: it is kept aside whole, the program's own keys are taken from it, and what is
    // written back is the program's.
    void storeOfMillionsOfKeys_data() {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("at start") << true;
        QTest::newRow("while open") << false;
    }
    void storeOfMillionsOfKeys() {
        QFETCH(bool, atStart);
        const QString file = freshFile();
        QByteArray text = kGood.first(kGood.indexOf("locale="));
        const QByteArray after = kGood.mid(kGood.indexOf("locale="));
        constexpr int kKeys = 5'000'000;
        text.reserve(text.size() + qsizetype(kKeys) * 13 + after.size());
        char line[] = "key0000000=1\n";
        for (int i = 0; i < kKeys; ++i) {
            for (int n = i, d = 9; d >= 3; --d, n /= 10) line[d] = char('0' + n % 10);
            text.append(line, 13);
        }
        text += after;
        QVERIFY(text.size() > 60'000'000 && text.size() <= kIniSizeLimit);
        writeAll(file, atStart ? text : kGood);

        // The work of the window's thread: the reader once built millions of entries (16 s and
        // a gigabyte), which no load of the machine excuses.
        double clock = threadCpuMs();
        Preferences store(file);
        const double start = threadCpuMs() - clock;
        if (!atStart) writeAll(file, text);
        clock = threadCpuMs();
        const Preferences::WriteError saved =
            saveBuildRecord(store, QStringLiteral(R"({"new":1})"));
        const double save = threadCpuMs() - clock;
        const double bound = 1000 * kBuildSlowdown;
        QVERIFY2(start < bound && save < bound,
                 qPrintable(QStringLiteral("start %1 ms, save %2 ms").arg(start).arg(save)));
        QVERIFY(saved.isEmpty());

        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QVERIFY(notice.has_value());
        QCOMPARE(notice->fault.text(),
                 QStringLiteral("it holds far more keys than this program writes"));
        QVERIFY(readAll(notice->keptAs) == text);
        const Preferences again(file);
        QCOMPARE(again.textList(kItems), std::optional(kGoodItems + QStringList{R"({"new":1})"}));
        QCOMPARE(again.text(QStringLiteral("locale")), std::optional<QString>("ja"));
        QVERIFY(again.text(QStringLiteral("savedstate")).has_value());
        QVERIFY(!again.contains(QStringLiteral("key0000001")));
        QVERIFY(QFileInfo(file).size() < 4096);
    }

    // Damaged while open (by something else than the program): the next write keeps it aside,
    // says so once, and writes what this store held with its change.
    void fileDamagedWhileOpenIsKeptAsideByTheNextWrite() {
        const QString file = freshFile();
        writeAll(file, kGood);
        Preferences store(file);
        QVERIFY(!store.takeNotice().has_value());
        writeAll(file, QByteArray(kGood).replace("items=\"{", "items={"));

        QVERIFY(store.setText(QStringLiteral("savedstate"), QStringLiteral("{}")).isEmpty());
        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QVERIFY(notice.has_value());
        QCOMPARE(notice->unreadKeys, QStringList{kItems});
        QCOMPARE(keptAside(file).size(), 1);
        const Preferences after(file);
        QCOMPARE(after.textList(kItems), std::optional(kGoodItems));
        QCOMPARE(after.text(QStringLiteral("savedstate")), std::optional<QString>("{}"));
    }

    // A file that cannot be kept aside (its folder takes no new file, or the disk no copy of it
    // where one is needed: a file that is a link to another is copied, not linked again) is never
    // replaced: every write says why, and the player is told what could not be read and why it
    // could not be kept aside.
    void fileThatCannotBeKeptAsideIsNotReplaced_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "read-only folder";
        QTest::newRow("the disk takes no copy") << "file size limit";
    }
    void fileThatCannotBeKeptAsideIsNotReplaced() {
        QFETCH(QString, how);
        const QString file = freshFile();
        const QString folder = QFileInfo(file).absolutePath();
        const QByteArray damaged = "=1\nlocale=ja\n;" + QByteArray(2048, 'x') + '\n';
        writeAll(file, damaged);
        std::optional<FileSizeLimit> full;
        std::optional<PlainUserFiles> plain;
        if (how == QLatin1String("file size limit")) {
            QVERIFY(QFile::rename(file, file + QStringLiteral(".target")));
            QVERIFY(QFile::link(file + QStringLiteral(".target"), file));
            full.emplace(1024);
        } else {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            plain.emplace();
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                plain.reset();
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
                QSKIP("this user can write into any folder");
            }
        }
        Preferences store(file);
        const Preferences::WriteError error =
            store.setText(QStringLiteral("uid"), QStringLiteral("1"));
        full.reset();
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        plain.reset();
        QCOMPARE(error.step, PreferencesWriteError::Step::notKeptAside);
        QCOMPARE(error.place, QDir::toNativeSeparators(file));
        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QVERIFY(notice.has_value());
        QCOMPARE(notice->keepError, error);
        const QString told = preferencesNoticeText(*notice);
        const QString start =
            QStringLiteral("Error: The preferences file %1 could not be read whole (")
                .arg(QDir::toNativeSeparators(file));
        const QString end =
            QStringLiteral(") nor kept aside (%1); nothing is saved until it can be.")
                .arg(how == QLatin1String("file size limit") ? error.reason.system
                                                             : QStringLiteral("permission denied"));
        QVERIFY2(told.startsWith(start) && told.endsWith(end), qPrintable(told));
        QVERIFY(told.contains(QStringLiteral("line 1")));
        QCOMPARE(store.text(QStringLiteral("locale")), std::optional<QString>("ja"));
        QCOMPARE(readAll(file), damaged);
        QVERIFY(store.setText(QStringLiteral("uid"), QStringLiteral("1")) == error);
    }

    // --- the folder around the file ---

    // Nothing is copied to the temporary folder: with one where nothing can be made, the file
    // is read and written as ever.
    void unusableTemporaryFolder() {
        const QString file = freshFile();
        writeAll(file, kGood);
        const QString blocker = dir_.filePath(QStringLiteral("not-a-folder"));
        writeAll(blocker, "x");
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", blocker.toUtf8());  // a file: not even the superuser makes one in it
        QVERIFY(!QTemporaryFile().open());    // the temporary folder takes nothing indeed
        Preferences store(file);
        const Preferences::WriteError error = saveBuildRecord(store, QStringLiteral("{}"));
        qputenv("TMPDIR", before);
        QVERIFY(!store.takeNotice().has_value());
        QVERIFY2(error.isEmpty(), qPrintable(error.logText()));
        QCOMPARE(Preferences(file).textList(kItems), std::optional(kGoodItems + QStringList{"{}"}));
    }

    // --- why a write failed ---

    // The reasons a player can act on are told in the player's words, whether the system's error
    // came as a number or as Qt's text of it; any other stays the system's own text.
    void systemReasons_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");  // "*": the system's own text
        using Kind = SystemReason::Kind;
        QTest::newRow("no permission")
            << "EACCES" << int(Kind::permissionDenied) << "permission denied";
        QTest::newRow("not permitted")
            << "EPERM" << int(Kind::permissionDenied) << "permission denied";
        QTest::newRow("no space") << "ENOSPC" << int(Kind::diskFull) << "the disk is full";
        QTest::newRow("read-only disk")
            << "EROFS" << int(Kind::readOnlyDisk) << "the disk is read-only";
        QTest::newRow("a file in the way")
            << "ENOTDIR" << int(Kind::fileInTheWay) << "a file stands where a folder should be";
        QTest::newRow("another error") << "EIO" << int(Kind::other) << "*";
        QTest::newRow("no error") << "none" << int(Kind::none) << "the system gave no reason";
        QTest::newRow("opening below a file") << "open below a file" << int(Kind::fileInTheWay)
                                              << "a file stands where a folder should be";
        QTest::newRow("opening a folder") << "open a folder" << int(Kind::other) << "*";
        QTest::newRow("writing to a full device")
            << "write to a full device" << int(Kind::diskFull) << "the disk is full";
    }
    void systemReasons() {
        QFETCH(QString, how);
        const std::map<QString, std::errc> numbers{{"EACCES", std::errc::permission_denied},
                                                   {"EPERM", std::errc::operation_not_permitted},
                                                   {"ENOSPC", std::errc::no_space_on_device},
                                                   {"EROFS", std::errc::read_only_file_system},
                                                   {"ENOTDIR", std::errc::not_a_directory},
                                                   {"EIO", std::errc::io_error}};
        SystemReason reason;
        if (numbers.count(how)) {
            reason = SystemReason::of(std::make_error_code(numbers.at(how)));
        } else if (how == QLatin1String("none")) {
            reason = SystemReason::of(std::error_code());
        } else {
            const QString folder = QFileInfo(freshFile()).absolutePath();
            writeAll(folder + QStringLiteral("/blocker"), "x");
            QFile file(how == QLatin1String("open below a file") ? folder + "/blocker/child"
                       : how == QLatin1String("open a folder")   ? folder
                                                                 : QStringLiteral("/dev/full"));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                reason = SystemReason::of(file);
            } else {
                QCOMPARE(file.write("x"), qint64(-1));
                reason = SystemReason::of(file);
            }
        }
        QTEST(int(reason.kind), "kind");
        QFETCH(QString, text);
        if (text == QLatin1String("*")) {
            QVERIFY(!reason.system.isEmpty());
            QCOMPARE(reason.text(), reason.system);
        } else {
            QCOMPARE(reason.text(), text);
        }
    }

    // QSettings writes a file short without a word: the disk is asked why.
    void shortWriteIsExplained() {
        // The device cannot be appended to like a file, and Qt says so; it still takes no byte.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("seek.*/dev/full")));
        QCOMPARE(prefsfiles::whyWrittenShort(QStringLiteral("/dev/full")).kind,
                 SystemReason::Kind::diskFull);
        const QString file = freshFile();
        writeAll(file, QByteArray(512, 'x'));
        {
            const FileSizeLimit limit(512);
            const SystemReason reason = prefsfiles::whyWrittenShort(file);
            QCOMPARE(reason.kind, SystemReason::Kind::other);
            QCOMPARE(reason.system, QString::fromLocal8Bit(
                                        std::make_error_code(std::errc::file_too_large).message()));
        }
        // A file that takes more was cut short by something else; one that is gone tells nothing.
        QCOMPARE(prefsfiles::whyWrittenShort(file).kind, SystemReason::Kind::none);
        QVERIFY(QFile::remove(file));
        QCOMPARE(prefsfiles::whyWrittenShort(file).kind, SystemReason::Kind::none);
        QVERIFY(!QFileInfo::exists(file));
    }

    // --- what a killed write leaves ---

    // Beside the store, whatever the player keeps there stays byte for byte, also under a name
    // like the program's temporary files and whatever it holds, and a lock another process holds
    // stays; the leftovers of a write killed beside them are still removed.
    void filesBesideTheStoreAreKept_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // empty: a lock another process holds
        QTest::addColumn<bool>("cleaned");      // whether the start can remove the leftovers
        const QByteArray userData = "user data\n";
        for (const char* name :
             {"vexmora.ini.mySave", "vexmora.ini.myCopy", "vexmora.ini.keepMe",
              "vexmora.ini.oldCfg", "vexmora.ini.iPhone", "vexmora.ini.tmp-backup",
              "vexmora.ini.tmp-before", "vexmora.ini.backup", "vexmora.ini.mySave-check",
              "vexmora.ini.tmp-backup.lock", "vexmora.ini.aBcDeF.lock",
              "vexmora.ini.vexmora-write~AbCdEf"})
            QTest::newRow(name) << name << userData << true;
        // A copy of the store is what the program writes, but a person made it.
        QTest::newRow("a copy of the store") << "vexmora.ini.mySave" << kGood << true;
        QTest::newRow("a copy of the store under an earlier temporary name")
            << "vexmora.ini.tmp-QwErTy" << kGood << true;
        QTest::newRow("a copy without its last line end")
            << "vexmora.ini.oldCfg" << kGood.chopped(1) << true;
        // Of the names earlier versions used, which carry no mark, only an empty file goes: a
        // store with a note as its last line (saved without a line end, as editors do) or cut
        // off in mid-line is a person's copy too.
        const QByteArray cutMidLine = kGood.first(kGood.indexOf("10000052"));
        QTest::newRow("a copy ending in a note without a line end")
            << "vexmora.ini.noteMe" << kGood + "before patch 4.2" << true;
        QTest::newRow("a copy cut in mid-line") << "vexmora.ini.halfCp" << cutMidLine << true;
        QTest::newRow("a copy cut in mid-line under an earlier temporary name")
            << "vexmora.ini.tmp-halfCp" << cutMidLine << true;
        QTest::newRow("a copy cut in mid-line under an earlier twin's name")
            << "vexmora.ini.halfCp-check" << cutMidLine << true;
        QTest::newRow("a lock of an earlier temporary name, held")
            << "vexmora.ini.tmp-QwErTy.lock" << QByteArray() << true;
        // No write runs while another process holds the store's lock: nothing is removed.
        QTest::newRow("the store's lock, held") << "vexmora.ini.lock" << QByteArray() << false;
    }
    void filesBesideTheStoreAreKept() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cleaned);
        const QString file = QFileInfo(freshFile()).absolutePath() + QStringLiteral("/vexmora.ini");
        const QDir folder = QFileInfo(file).absoluteDir();
        writeAll(file, kGood);
        { const Preferences first(file); }  // the backup of the file that read whole
        const QStringList leftovers = killedWrite(file, QStringLiteral("whole"));
        QVERIFY(!leftovers.isEmpty());

        std::optional<OtherInstanceHolding> held;
        if (bytes.isEmpty()) {
            held.emplace(QStringList{folder.filePath(name)});
            QVERIFY(held->holding);
            bytes = readAll(folder.filePath(name));
            QVERIFY(!bytes.isEmpty());
        } else {
            writeAll(folder.filePath(name), bytes);
        }
        { const Preferences store(file); }
        QCOMPARE(readAll(folder.filePath(name)), bytes);
        for (const QString& leftover : leftovers)
            QVERIFY2(QFileInfo::exists(folder.filePath(leftover)) != cleaned, qPrintable(leftover));
        QCOMPARE(readAll(file), kGood);
    }

    // What a write killed on its way leaves (made by a child process that dies there, or as
    // earlier versions of the program left it) is removed when a store opens; the store is the
    // one before the killed write, and the next write succeeds.
    void leftoversOfKilledWritesAreRemoved_data() {
        QTest::addColumn<QString>("how");  // how the child dies, or an earlier version's leftover
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray noFile;
        QTest::newRow("killed after writing") << "whole" << QString() << noFile;
        QTest::newRow("killed while writing") << "cut" << QString() << noFile;
        QTest::newRow("killed before writing") << "empty" << QString() << noFile;
        QTest::newRow("holding the locks of earlier temporary files")
            << "whole"
            << "vexmora.ini.QqWwEe.lock vexmora.ini.tmp-abcdef.lock" << noFile;
        QTest::newRow("earlier version, empty") << ""
                                                << "vexmora.ini.aBcDeF" << QByteArray("");
        QTest::newRow("earlier version, empty twin")
            << ""
            << "vexmora.ini.XyZwVu-check" << QByteArray("");
        QTest::newRow("earlier version, the lock of a lock's removal")
            << ""
            << "vexmora.ini.lock.rmlock" << QByteArray("");
        QTest::newRow("a cut of the saved builds, killed while written")
            << ""
            << "vexmora.ini.saved-builds.vexmora-write~AbCdEf"
            << QByteArray("{\"character\":\"10000037\"}\n{\"charac");
        QTest::newRow("QSettings' own temporary file, cut in mid-line")
            << ""
            << "vexmora.ini.vexmora-write~AbCdEf.GhIjKl" << kGood.first(kGood.indexOf("10000052"));
    }
    void leftoversOfKilledWritesAreRemoved() {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString file = QFileInfo(freshFile()).absolutePath() + QStringLiteral("/vexmora.ini");
        const QDir folder = QFileInfo(file).absoluteDir();
        writeAll(file, kGood);
        { const Preferences first(file); }  // the backup of the file that read whole
        QStringList left;
        if (!how.isEmpty()) {
            QStringList locks;
            for (const QString& lock : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                locks << folder.filePath(lock);
            left = killedWrite(file, how, locks);
            for (const QString& lock : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(left.contains(lock), qPrintable(lock));
        } else {
            writeAll(folder.filePath(name), bytes);
            left << name;
        }
        QVERIFY(!left.isEmpty());

        // A lock that the killed process held is free at once: taken, not waited out.
        Preferences store(file);
        QVERIFY2(log_.filter(QStringLiteral("another instance")).isEmpty(),
                 qPrintable(log_.join('\n')));
        QCOMPARE(filesBesideStore(file), QStringList{"vexmora.ini"});
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".bak")));
        QCOMPARE(readAll(file), kGood);
        QVERIFY(!store.takeNotice().has_value());
        // The store's own lock is taken over and emptied, not removed as a leftover.
        left.removeOne(QStringLiteral("vexmora.ini.lock"));
        QCOMPARE(log_.filter(QStringLiteral("removed")).size(), left.size());
        QVERIFY(store.setText(QStringLiteral("savedstate"), QStringLiteral("{}")).isEmpty());
    }

    // --- a store that is a link ---

    // A store kept in another folder behind a symbolic link stays a link: each write lands in the
    // file it leads to (through a further, relative link too), made beside that file; the
    // backup and a copy kept aside stay beside the link, and what a write killed beside that file
    // leaves is removed by the next start.
    void storeThatIsALinkStaysALink_data() {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QByteArray>("before");  // what the file it leads to holds
        QTest::newRow("a link") << false << kGood;
        QTest::newRow("a relative link to a relative link") << true << kGood;
        QTest::newRow("a link to a damaged file") << false << QByteArray(kGood).insert(10, "=1\n");
    }
    void storeThatIsALinkStaysALink() {
        QFETCH(bool, chain);
        QFETCH(QByteArray, before);
        const QString file = QFileInfo(freshFile()).absolutePath() + QStringLiteral("/vexmora.ini");
        const QDir folder = QFileInfo(file).absoluteDir();
        const QString dotfiles = QFileInfo(freshFile()).absolutePath();
        const QString target = dotfiles + QStringLiteral("/vexmora-prefs.ini");
        writeAll(target, before);
        QString leadsTo = target;
        if (chain) {
            const QString middle = QFileInfo(freshFile()).absolutePath();
            QVERIFY(makeLink("../" + QFileInfo(dotfiles).fileName() + "/vexmora-prefs.ini",
                             middle + QStringLiteral("/middle.ini")));
            leadsTo = "../" + QFileInfo(middle).fileName() + "/middle.ini";
        }
        QVERIFY(makeLink(leadsTo, file));
        const bool damaged = before != kGood;

        Preferences store(file);
        QVERIFY(store.setText(QStringLiteral("savedstate"), QStringLiteral("{\"n\":1}")).isEmpty());
        QVERIFY(store.setText(QStringLiteral("uid"), QStringLiteral("800123456")).isEmpty());
        QCOMPARE(linkText(file), leadsTo);
        const IniContent written = readIniText(readAll(target), kPreferenceKeys);
        QVERIFY(written.whole());
        QCOMPARE(asList(written.values.at(QStringLiteral("savedstate"))),
                 QStringList{QStringLiteral("{\"n\":1}")});
        QCOMPARE(asList(written.values.at(QStringLiteral("uid"))),
                 QStringList{QStringLiteral("800123456")});
        QCOMPARE(asList(written.values.at(QStringLiteral("locale"))), QStringList{"ja"});
        QCOMPARE(asList(written.values.at(kItems)), kGoodItems);

        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QCOMPARE(notice.has_value(), damaged);
        if (damaged) {
            // The copy is of the file, beside the link, and no link itself.
            QCOMPARE(QFileInfo(notice->keptAs).absolutePath(), folder.absolutePath());
            QVERIFY(!QFileInfo(notice->keptAs).isSymLink());
            QCOMPARE(readAll(notice->keptAs), before);
        } else {
            QCOMPARE(readAll(file + QStringLiteral(".bak")), kGood);
        }
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY2(name == QLatin1String("vexmora.ini") ||
                         name == QLatin1String("vexmora.ini.bak") ||
                         (name == QLatin1String("vexmora.ini.lock") &&
                          readAll(folder.filePath(name)).isEmpty()) ||
                         name.startsWith(QLatin1String("vexmora.ini.unreadable-")),
                     qPrintable(name));
        const QStringList alone{QStringLiteral("vexmora-prefs.ini")};
        QCOMPARE(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden | QDir::System), alone);

        const QStringList left = killedWrite(file, QStringLiteral("whole"), {}, dotfiles);
        QVERIFY(!left.isEmpty());
        QVERIFY(!left.filter(QStringLiteral("vexmora-prefs.ini.vexmora-write~")).isEmpty());
        const Preferences next(file);
        QCOMPARE(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden | QDir::System), alone);
        QCOMPARE(linkText(file), leadsTo);
        QCOMPARE(next.text(QStringLiteral("uid")), std::optional<QString>("800123456"));
    }

    // A link that leads to no file (the file is gone, or the links go round) is in the way like
    // a pipe: told at the opening, the backup stands in, every write fails at once saying which
    // file and why, and nothing is made where it leads. Once the file it leads to is back, the
    // next write goes through the link; once the link is gone, the store is written again whole.
    void linkThatLeadsToNoFile_data() {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("fileBack");  // the file made where it leads; else the link removed
        QTest::newRow("a dangling link, its file back") << false << true;
        QTest::newRow("a dangling link, removed") << false << false;
        QTest::newRow("a loop of links, its file back") << true << true;
        QTest::newRow("a loop of links, removed") << true << false;
    }
    void linkThatLeadsToNoFile() {
        QFETCH(bool, loop);
        QFETCH(bool, fileBack);
        const QString file = QFileInfo(freshFile()).absolutePath() + QStringLiteral("/vexmora.ini");
        const QDir folder = QFileInfo(file).absoluteDir();
        const QDir dotfiles = QFileInfo(freshFile()).absoluteDir();
        const QString gone = dotfiles.filePath(QStringLiteral("vexmora-prefs.ini"));
        QVERIFY(makeLink(gone, file));
        if (loop) QVERIFY(makeLink(file, gone));
        writeAll(file + QStringLiteral(".bak"), kGood);
        const auto entries = [&] {
            return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System) +
                   dotfiles.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        };
        Preferences store(file);
        const QString why = loop ? QStringLiteral("it is a link that leads round in a loop")
                                 : QStringLiteral("it is a link that leads to no file");
        const QString place = QDir::toNativeSeparators(file);
        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QVERIFY(notice.has_value());
        QCOMPARE(preferencesNoticeText(*notice),
                 QStringLiteral("Error: The preferences cannot be read or saved while %1 is in "
                                "the way (%2); nothing you change is saved until it is moved "
                                "away. What could not be read was taken from %3, the last copy "
                                "that read whole.")
                     .arg(place, why, QDir::toNativeSeparators(file + QStringLiteral(".bak"))));
        QCOMPARE(store.textList(kItems), std::optional(kGoodItems));
        const QStringList before = entries();
        const QString told =
            QStringLiteral(
                "Error: Your build could not be saved: the preferences cannot be written while %1 "
                "is in the way (%2); move it away to save them")
                .arg(place, why);
        for (int tick = 0; tick < 2; ++tick) {
            const Preferences::WriteError error =
                tick == 0 ? store.setText(QStringLiteral("savedstate"), QStringLiteral("{}"))
                          : saveBuildRecord(store, QStringLiteral("{}"));
            QCOMPARE(error.step, PreferencesWriteError::Step::inTheWay);
            QCOMPARE(preferencesWriteMessage(store, "Your build could not be saved: %1", error),
                     told);
        }
        QCOMPARE(log_.filter(QStringLiteral("preferences not saved")).size(), 1);
        QCOMPARE(entries(), before);
        QCOMPARE(linkText(file), gone);
        QVERIFY(!QFileInfo::exists(file));

        if (fileBack) {
            // The player's own file behind the link is what the store holds from now on.
            if (loop) QVERIFY(QFile::remove(gone));
            writeAll(gone, "[General]\nlocale=en\n");
            QVERIFY(saveBuildRecord(store, QStringLiteral(R"({"back":1})")).isEmpty());
            QCOMPARE(linkText(file), gone);
            QCOMPARE(Preferences(gone).textList(kItems),
                     std::optional(QStringList{R"({"back":1})"}));
            QCOMPARE(Preferences(gone).text(QStringLiteral("locale")),
                     std::optional<QString>("en"));
            return;
        }
        QVERIFY(QFile::remove(file));
        QVERIFY(saveBuildRecord(store, QStringLiteral(R"({"back":1})")).isEmpty());
        QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
        Preferences after(file);
        QVERIFY(!after.takeNotice().has_value());
        QCOMPARE(after.textList(kItems), std::optional(kGoodItems + QStringList{R"({"back":1})"}));
        QCOMPARE(after.text(QStringLiteral("locale")), std::optional<QString>("ja"));
    }

    // Something that is no plain file at a name of the store (a pipe, a socket or a folder at the
    // store or at its backup, the store a link to a device or to no file) is never opened in a
    // way that waits nor read for ever, and stays exactly as it is. Over the store it is told
    // once, naming what it is, and each write says the same at once; the backup stands in for
    // what could not be read, and once the thing is moved away (while the store is open, or
    // between two runs) every value of the backup is written with the next change. At the backup
    // it only keeps the backup from being written: the store works.
    void oddFilesAtTheStoresNames_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("why");  // empty: the backup is in the way, not the store
        QTest::addColumn<bool>("movedWhileOpen");
        const struct {
            const char* name;
            const char* what;
            const char* why;
        } kinds[] = {
            {"a pipe at the store", "pipe", "it is a pipe, not a file"},
            {"a socket at the store", "socket", "it is a socket, not a file"},
            {"the store a link to an endless device", "device", "it is a device, not a file"},
            {"a folder at the store", "folder", "it is a folder, not a file"},
            {"a link at the store that leads to no file", "dangling link",
             "it is a link that leads to no file"},
        };
        for (const auto& kind : kinds) {
            QTest::addRow("%s, moved away while open", kind.name) << kind.what << kind.why << true;
            QTest::addRow("%s, moved away between two runs", kind.name)
                << kind.what << kind.why << false;
        }
        QTest::newRow("a pipe at the backup") << "backup pipe"
                                              << "" << true;
    }
    void oddFilesAtTheStoresNames() {
        QFETCH(QString, what);
        QFETCH(QString, why);
        QFETCH(bool, movedWhileOpen);
        const bool storeInTheWay = !why.isEmpty();
        const QString file = freshFile();
        const QString backup = file + QStringLiteral(".bak");
        const QByteArray odd = QFile::encodeName(storeInTheWay ? file : backup);
        const QString nowhere = file + QStringLiteral(".nowhere");
        if (what.endsWith(QLatin1String("pipe"))) {
            QCOMPARE(::mkfifo(odd.constData(), 0644), 0);
        } else if (what == QLatin1String("socket")) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (std::size_t(odd.size()) >= sizeof address.sun_path) QSKIP("the path is too long");
            std::memcpy(address.sun_path, odd.constData(), std::size_t(odd.size()));
            const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            ::close(fd);
            QCOMPARE(bound, 0);
        } else if (what == QLatin1String("device")) {
            if (!QFileInfo::exists(QStringLiteral("/dev/zero"))) QSKIP("no /dev/zero here");
            QVERIFY(makeLink(QStringLiteral("/dev/zero"), file));
        } else if (what == QLatin1String("dangling link")) {
            QVERIFY(makeLink(nowhere, file));
        } else {
            QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
        }
        // The last file that read whole, beside a store that is no file; the store itself else.
        writeAll(storeInTheWay ? backup : file, kGood);
        const auto unchanged = [&] {
            struct stat seen {};
            if (::lstat(odd.constData(), &seen) != 0) return false;
            if (what.endsWith(QLatin1String("pipe"))) return S_ISFIFO(seen.st_mode);
            if (what == QLatin1String("socket")) return S_ISSOCK(seen.st_mode);
            if (what == QLatin1String("device"))
                return linkText(file) == QLatin1String("/dev/zero");
            if (what == QLatin1String("dangling link"))
                return linkText(file) == nowhere && !QFileInfo::exists(nowhere);
            return S_ISDIR(seen.st_mode) && QFileInfo::exists(file + QStringLiteral("/inside"));
        };

        QElapsedTimer clock;
        clock.start();
        auto store = std::make_unique<Preferences>(file);
        std::optional<PreferencesNotice> notice = store->takeNotice();
        // Everything is read from what was there already: no wait at all, however busy the
        // machine; the bound only tells a hang from the work.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QCOMPARE(store->textList(kItems), std::optional(kGoodItems));
        QCOMPARE(store->text(QStringLiteral("locale")), std::optional<QString>("ja"));
        if (!storeInTheWay) {
            QVERIFY(!notice.has_value());
            QVERIFY(store->setText(QStringLiteral("locale"), QStringLiteral("en")).isEmpty());
            QCOMPARE(log_.filter(QStringLiteral("no backup in ")).size(), 1);
            QCOMPARE(Preferences(file).text(QStringLiteral("locale")),
                     std::optional<QString>("en"));
            QVERIFY(unchanged());
            return;
        }
        const QString place = QDir::toNativeSeparators(file);
        QVERIFY(notice.has_value());
        QCOMPARE(notice->inTheWay.step, PreferencesWriteError::Step::inTheWay);
        QCOMPARE(preferencesNoticeText(*notice),
                 QStringLiteral("Error: The preferences cannot be read or saved while %1 is in "
                                "the way (%2); nothing you change is saved until it is moved "
                                "away. What could not be read was taken from %3, the last copy "
                                "that read whole.")
                     .arg(place, why, QDir::toNativeSeparators(backup)));
        const QString told =
            QStringLiteral(
                "Error: Your build could not be saved: the preferences cannot be written while %1 "
                "is in the way (%2); move it away to save them")
                .arg(place, why);
        for (int tick = 0; tick < 3; ++tick) {
            clock.restart();
            const Preferences::WriteError error =
                tick < 2 ? store->setText(QStringLiteral("savedstate"), QStringLiteral("{}"))
                         : saveBuildRecord(*store, QStringLiteral("{}"));
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed()) + " ms"));
            QCOMPARE(preferencesWriteMessage(*store, "Your build could not be saved: %1", error),
                     told);
        }
        QCOMPARE(log_.filter(QStringLiteral("preferences not saved")).size(), 1);
        QVERIFY(unchanged());
        QCOMPARE(readAll(backup), kGood);
        // Nothing beside it was made or kept aside for it (a link to a file is listed as one).
        QCOMPARE(filesBesideStore(file), what == QLatin1String("device")
                                             ? QStringList{QStringLiteral("prefs.ini")}
                                             : QStringList{});

        // The player moves it away, as they were asked to.
        if (!movedWhileOpen) store.reset();
        QVERIFY(what == QLatin1String("folder") ? QDir(file).removeRecursively()
                                                : QFile::remove(file));
        if (!movedWhileOpen) {
            // The next start opens on the backup, writes it back and says so once; the start
            // after it finds the store as the backup held it.
            store = std::make_unique<Preferences>(file);
            notice = store->takeNotice();
            QVERIFY(notice.has_value());
            QCOMPARE(preferencesNoticeText(*notice),
                     QStringLiteral("Error: The preferences file %1 was missing; the last copy "
                                    "that read whole, %2, was used in its place.")
                         .arg(place, QDir::toNativeSeparators(backup)));
            QCOMPARE(Preferences(file).textList(kItems), std::optional(kGoodItems));
        }
        QVERIFY(store->setText(QStringLiteral("savedstate"), QStringLiteral("{\"after\":1}"))
                    .isEmpty());
        QVERIFY(saveBuildRecord(*store, QStringLiteral("{}")).isEmpty());
        Preferences after(file);
        QVERIFY(!after.takeNotice().has_value());
        QCOMPARE(after.textList(kItems), std::optional(kGoodItems + QStringList{"{}"}));
        QCOMPARE(after.text(QStringLiteral("locale")), std::optional<QString>("ja"));
        QCOMPARE(after.text(QStringLiteral("savedstate")), std::optional<QString>("{\"after\":1}"));
    }

    // No store but a backup that reads whole (the store moved away between two runs): the backup
    // stands in, is written back as the store, and the player is told once. With neither, or an
    // empty backup, the start is silent and writes nothing. With another instance writing at the
    // opening, the first write that gets the lock writes it back, with its change.
    void missingStoreTakesTheBackup_data() {
        QTest::addColumn<QByteArray>("backup");  // empty: none
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("lockHeld");
        QTest::newRow("a very first start") << QByteArray() << false << false;
        QTest::newRow("an empty backup") << QByteArray("[General]\n") << false << false;
        QTest::newRow("the store moved away") << kGood << true << false;
        QTest::newRow("the store moved away, another instance writing") << kGood << true << true;
    }
    void missingStoreTakesTheBackup() {
        QFETCH(QByteArray, backup);
        QFETCH(bool, told);
        QFETCH(bool, lockHeld);
        const QString file = freshFile();
        if (!backup.isEmpty()) writeAll(file + QStringLiteral(".bak"), backup);
        std::optional<OtherInstanceHolding> other;
        if (lockHeld) {
            other.emplace(QStringList{file + QStringLiteral(".lock")});
            QVERIFY(other->holding);
        }
        Preferences store(file, std::chrono::milliseconds(50));
        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QCOMPARE(notice.has_value(), told);
        const QStringList items = told ? kGoodItems : QStringList{};
        QCOMPARE(store.textList(kItems).value_or(QStringList{}), items);
        QCOMPARE(log_.filter(QStringLiteral("is missing")).size(), told ? 1 : 0);
        // Written back at once, unless another instance holds the lock.
        QCOMPARE(QFileInfo::exists(file), told && !lockHeld);
        other.reset();
        QVERIFY(store.setText(QStringLiteral("savedstate"), QStringLiteral("{}")).isEmpty());
        Preferences after(file);
        QVERIFY(!after.takeNotice().has_value());
        QCOMPARE(after.textList(kItems).value_or(QStringList{}), items);
        QCOMPARE(after.text(QStringLiteral("savedstate")), std::optional<QString>("{}"));
    }

    // The user's own store stands where QSettings puts a user's INI file, and opening it looks
    // at nothing else: a pipe there is told like any other, not waited on.
    void theUsersStoreOverAPipe() {
        const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        const QString home = QFileInfo(freshFile()).absolutePath();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
        const QString path =
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vexmora"),
                      QStringLiteral("vexmora"))
                .fileName();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        Preferences store;
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", before);
        else
            qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(store.filePath(), path);
        const std::optional<PreferencesNotice> notice = store.takeNotice();
        QVERIFY(notice.has_value());
        QCOMPARE(notice->inTheWay.place, QDir::toNativeSeparators(path));
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }

    // --- the lock ---

    // Something at the lock's path that is no plain file is never waited for nor removed: the
    // store opens at once, every write says at once which path is in the way, why, and what frees
    // it, and the first write after it is gone succeeds.
    void lockThatCanNeverBeTaken_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder, not a file";
        QTest::newRow("a link to somebody's file") << "link"
                                                   << "it is a link, not a file";
    }
    void lockThatCanNeverBeTaken() {
        QFETCH(QString, what);
        QFETCH(QString, why);
        const QString file = freshFile();
        writeAll(file, kGood);
        const QString lock = file + QStringLiteral(".lock");
        const QString target = file + QStringLiteral(".notes");
        if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lock + QStringLiteral("/inside")));
        } else {
            writeAll(target, "user data\n");
            QVERIFY(makeLink(target, lock));
        }

        // A wait for the lock far longer than any bound below: what is said at once is told
        // from what is said after a wait on any machine, however busy.
        QElapsedTimer clock;
        clock.start();
        Preferences store(file, kLongLockWait);
        qint64 longest = clock.restart();
        QCOMPARE(store.text(QStringLiteral("locale")), std::optional<QString>("ja"));
        const QString told = QStringLiteral(
                                 "Error: Your build could not be saved: the preferences cannot be "
                                 "written while %1 is in the way (%2); move it away to save them")
                                 .arg(QDir::toNativeSeparators(lock), why);
        for (int tick = 0; tick < 3; ++tick) {
            clock.restart();
            const Preferences::WriteError error = store.setText(
                QStringLiteral("savedstate"), QStringLiteral("{\"tick\":%1}").arg(tick));
            longest = std::max(longest, clock.elapsed());
            QCOMPARE(error.step, PreferencesWriteError::Step::inTheWay);
            QCOMPARE(preferencesWriteMessage(store, "Your build could not be saved: %1", error),
                     told);
        }
        // Said at once, not after the lock's wait (20 s): the bound only leaves room for the
        // opening's own writes on a slow disk.
        QVERIFY2(longest < 4000, qPrintable(QString::number(longest)));
        QCOMPARE(log_.filter(QStringLiteral("preferences not saved")).size(), 1);
        QCOMPARE(readAll(file), kGood);
        if (what == QLatin1String("folder")) {
            QVERIFY(QFileInfo::exists(lock + QStringLiteral("/inside")));
            QVERIFY(QDir(lock).removeRecursively());
        } else {
            QCOMPARE(linkText(lock), target);
            QCOMPARE(readAll(target), QByteArray("user data\n"));
            QVERIFY(QFile::remove(lock));
        }
        QVERIFY(store.setText(QStringLiteral("savedstate"), QStringLiteral("{}")).isEmpty());
        QCOMPARE(Preferences(file).text(QStringLiteral("savedstate")),
                 std::optional<QString>("{}"));
    }

    // The plain file at the lock's name is the program's by that name, and only the kernel's lock
    // says whether it is free: one that nobody holds is taken by the next write at once, whatever
    // a crash, a power cut or a run as another user left there. Another user's is taken through
    // a descriptor that only reads, and replaced by this user's own where the folder allows; one
    // this user cannot even read is in the way, said at once and left as it is.
    void aLockFileNobodyHoldsIsTaken_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("owner");  // "": this user's; else whose and where
        QTest::addColumn<bool>("taken");
        const QByteArray lockText = "1234\nvexmora\nhost\n";
        QTest::newRow("somebody's words") << QByteArray("user data\n") << "" << true;
        QTest::newRow("half a lock's text") << QByteArray("1234\nvexmo") << "" << true;
        QTest::newRow("zeros a power cut left") << QByteArray(85, '\0') << "" << true;
        QTest::newRow("over 4 KiB of text") << QByteArray(5000, 'x') << "" << true;
        // Its name is the program's, the file behind it may be somebody's document too.
        QTest::newRow("a second name of somebody's file")
            << QByteArray("a note of mine\n") << "second name" << true;
        QTest::newRow("another user's lock") << lockText << "other" << true;
        QTest::newRow("another user's lock in their sticky folder")
            << lockText << "other, sticky" << true;
        QTest::newRow("another user's lock this user cannot read")
            << lockText << "other, unreadable" << false;
    }
    void aLockFileNobodyHoldsIsTaken() {
        QFETCH(QByteArray, text);
        QFETCH(QString, owner);
        QFETCH(bool, taken);
        const QString file = freshFile();
        const QString folder = QFileInfo(file).absolutePath();
        const QString lock = file + QStringLiteral(".lock");
        writeAll(file, kGood);
        const QString notes = file + QStringLiteral(".notes");
        if (owner == QLatin1String("second name")) {
            writeAll(notes, text);
            QCOMPARE(::link(QFile::encodeName(notes).constData(),
                            QFile::encodeName(lock).constData()),
                     0);
        } else {
            writeAll(lock, text);
        }
        constexpr uid_t kOther = 65534;
        const QByteArray lockName = QFile::encodeName(lock);
        if (owner.startsWith(QLatin1String("other"))) {
            if (::chown(lockName.constData(), kOther, kOther) != 0)
                QSKIP("this user cannot give a file to another user");
            if (owner.contains(QLatin1String("unreadable")))
                QCOMPARE(::chmod(lockName.constData(), 0600), 0);
            if (owner.contains(QLatin1String("sticky"))) {
                const QByteArray at = QFile::encodeName(folder);
                QCOMPARE(::chown(at.constData(), kOther, kOther), 0);
                QCOMPARE(::chmod(at.constData(), 01777), 0);
            }
        }
        std::optional<PlainUserFiles> plain;
        if (owner.startsWith(QLatin1String("other"))) plain.emplace();
        const int probe = ::open(lockName.constData(), O_WRONLY);
        if (probe >= 0) ::close(probe);
        if (probe >= 0 && owner.startsWith(QLatin1String("other")))
            QSKIP("this user can write any file");

        QElapsedTimer clock;
        clock.start();
        Preferences store(file);
        const Preferences::WriteError error =
            store.setText(QStringLiteral("locale"), QStringLiteral("en"));
        const Preferences::WriteError again =
            store.setText(QStringLiteral("locale"), QStringLiteral("zh_CN"));
        const qint64 took = clock.elapsed();
        plain.reset();
        struct stat after {};
        QCOMPARE(::lstat(lockName.constData(), &after), 0);
        const QByteArray lockLeft = readAll(lock);
        // Before another store opens it as this user with all of its powers.
        const QStringList besideAfter = filesBesideStore(file);
        // A wait for the lock would end as `busy`: the bound only tells a hang from the writes.
        QVERIFY2(took < 4000, qPrintable(QString::number(took) + " ms"));
        if (!taken) {
            QCOMPARE(error.step, PreferencesWriteError::Step::inTheWay);
            QCOMPARE(error.place, QDir::toNativeSeparators(lock));
            QCOMPARE(error.reason.kind, SystemReason::Kind::permissionDenied);
            QCOMPARE(again, error);
            QCOMPARE(readAll(file), kGood);
            QCOMPARE(after.st_uid, kOther);
            QCOMPARE(lockLeft, text);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error.logText()));
        QVERIFY2(again.isEmpty(), qPrintable(again.logText()));
        QStringList beside{QStringLiteral("prefs.ini")};
        if (owner.contains(QLatin1String("sticky"))) {
            // Their folder keeps their file: it was only read.
            QCOMPARE(after.st_uid, kOther);
            QCOMPARE(lockLeft, text);
            beside << QStringLiteral("prefs.ini.lock");
        } else {
            QCOMPARE(after.st_uid, ::geteuid());
            QCOMPARE(lockLeft, QByteArray());  // free again
        }
        if (owner == QLatin1String("second name")) {
            QCOMPARE(readAll(notes), text);
            QCOMPARE(after.st_nlink, nlink_t(1));
            beside << QStringLiteral("prefs.ini.notes");
        }
        QCOMPARE(besideAfter, beside);
        QCOMPARE(Preferences(file).text(QStringLiteral("locale")), std::optional<QString>("zh_CN"));
    }

    // A lock is what the kernel says of it, whatever its file says: one that no process holds is
    // taken at once by a write; one that a live process holds is waited
    // for and never written over, also when its text names this very process, this host and this
    // boot (what a second instance in a sandbox of its own writes, where it is process 2 too) or
    // a process that is gone. The write after the holder lets go lands at once.
    void aLockIsWhatTheKernelSaysOfIt_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("held");
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
        const QByteArray app =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray machine = QSysInfo::machineUniqueId();
        const QByteArray boot = QSysInfo::bootUniqueId();
        const QByteArray otherBoot = "0f0f0f0f-0000-4000-8000-000000000000";
        const auto lines = [](std::initializer_list<QByteArray> parts) {
            QByteArray text;
            for (const QByteArray& part : parts) text += part + '\n';
            return text;
        };
        // A number no process has: above the largest the system gives.
        const QByteArray gone = "4194305";
        const QByteArray parent = QByteArray::number(qlonglong(::getppid()));
        for (const bool held : {false, true}) {
            const char* how = held ? "held by another process" : "left behind";
            QTest::addRow("this process, this boot, %s", how)
                << lines({pid, app, host, machine, boot}) << held;
            QTest::addRow("this process, a boot that is over, %s", how)
                << lines({pid, app, host, machine, otherBoot}) << held;
            QTest::addRow("a live process, %s", how) << lines({parent, app, host}) << held;
            QTest::addRow("a process that is gone, %s", how) << lines({gone, app, host}) << held;
            QTest::addRow("another host, %s", how) << lines({pid, app, "elsewhere"}) << held;
            QTest::addRow("empty, %s", how) << QByteArray() << held;
        }
    }
    void aLockIsWhatTheKernelSaysOfIt() {
        QFETCH(QByteArray, text);
        QFETCH(bool, held);
        const QString file = freshFile();
        const QString lockPath = file + QStringLiteral(".lock");
        writeAll(file, kGood);
        Preferences store(file);
        store.setLockWait(std::chrono::milliseconds(held ? 300 : 5000));
        std::optional<OtherInstanceHolding> holder;
        if (held) {
            holder.emplace(QStringList{lockPath});
            QVERIFY(holder->holding);
        }
        writeAll(lockPath, text);

        QElapsedTimer clock;
        clock.start();
        const Preferences::WriteError error =
            store.setText(QStringLiteral("locale"), QStringLiteral("en"));
        const qint64 took = clock.elapsed();
        if (!held) {
            QVERIFY2(error.isEmpty(), qPrintable(error.logText()));
            // Taken, not waited for: far below the 5 s the write would wait for a live owner,
            // however slow the disk's syncs are.
            QVERIFY2(took < 4000, qPrintable(QString::number(took) + " ms"));
            QCOMPARE(readAll(lockPath), QByteArray());  // free again
            QCOMPARE(Preferences(file).text(QStringLiteral("locale")),
                     std::optional<QString>("en"));
            return;
        }
        QCOMPARE(error.step, PreferencesWriteError::Step::busy);
        QCOMPARE(readAll(file), kGood);
        QCOMPARE(readAll(lockPath), text);
        holder.reset();
        const Preferences::WriteError after =
            store.setText(QStringLiteral("locale"), QStringLiteral("en"));
        QVERIFY2(after.isEmpty(), qPrintable(after.logText()));
        QCOMPARE(Preferences(file).text(QStringLiteral("locale")), std::optional<QString>("en"));
    }

    // Nothing at a lock's name opens in a way that waits for another process: a named pipe at
    // the store's lock is in the way of every write, said at once, not after the lock's wait;
    // one at the name of a leftover lock is left alone. The pipe stays.
    void aPipeAtALocksNameHoldsNothingUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inTheWay");
        QTest::newRow("the store's lock") << "vexmora.ini.lock" << true;
        QTest::newRow("an earlier temporary file's lock") << "vexmora.ini.AbCdEf.lock" << false;
        QTest::newRow("an earlier twin's lock") << "vexmora.ini.tmp-AbCdEf.lock" << false;
        QTest::newRow("a marked temporary file's lock")
            << "vexmora.ini.vexmora-write~AbCdEf.lock" << false;
    }
    void aPipeAtALocksNameHoldsNothingUp() {
        QFETCH(QString, name);
        QFETCH(bool, inTheWay);
        const QString file = QFileInfo(freshFile()).absolutePath() + QStringLiteral("/vexmora.ini");
        const QString pipe = QFileInfo(file).absolutePath() + QLatin1Char('/') + name;
        writeAll(file, kGood);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

        // The lock's wait (20 s) far longer than the bounds: a write that waited it out before
        // saying the pipe is in the way fails them on any machine.
        QElapsedTimer clock;
        clock.start();
        Preferences store(file, kLongLockWait);
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QCOMPARE(store.text(QStringLiteral("locale")), std::optional<QString>("ja"));
        clock.restart();
        const Preferences::WriteError error =
            store.setText(QStringLiteral("locale"), QStringLiteral("en"));
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        if (inTheWay) {
            QCOMPARE(error.step, PreferencesWriteError::Step::inTheWay);
            QCOMPARE(error.place, QDir::toNativeSeparators(pipe));
            QCOMPARE(error.reason.kind, SystemReason::Kind::pipeInTheWay);
            QCOMPARE(readAll(file), kGood);
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error.logText()));
        }
        struct stat seen {};
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &seen), 0);
        QVERIFY(S_ISFIFO(seen.st_mode));
    }

    // A lock this process holds right now (another store of it in the middle of a write, also
    // one that reaches the folder through a link) is another writer's: waited for, never taken
    // over; the write after it lands.
    void lockHeldByThisProcessIsWaitedFor_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the same path") << false;
        QTest::newRow("through a link to the folder") << true;
    }
    void lockHeldByThisProcessIsWaitedFor() {
        QFETCH(bool, throughLink);
        const QString file = freshFile();
        writeAll(file, kGood);
        const QFileInfo info(file);
        QString other = file;
        if (throughLink) {
            const QString link = info.absolutePath() + QStringLiteral("-link");
            QVERIFY(QFile::link(info.absolutePath(), link));
            other = link + QLatin1Char('/') + info.fileName();
        }
        Preferences writer(file);
        Preferences waiter(other);
        const QString lockPath = file + QStringLiteral(".lock");
        QByteArray held;
        QByteArray heldAfter;
        Preferences::WriteError meanwhile;
        writer.setWriteHookForTesting([&](const QString&) {
            held = readAll(lockPath);
            meanwhile = waiter.setText(QStringLiteral("locale"), QStringLiteral("zh_CN"));
            heldAfter = readAll(lockPath);
        });
        QVERIFY(writer.setText(QStringLiteral("savedstate"), QStringLiteral("{}")).isEmpty());
        writer.setWriteHookForTesting({});

        QVERIFY(held.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        QCOMPARE(heldAfter, held);
        QCOMPARE(meanwhile.step, PreferencesWriteError::Step::busy);
        QVERIFY(waiter.setText(QStringLiteral("locale"), QStringLiteral("zh_CN")).isEmpty());
        const Preferences after(file);
        QCOMPARE(after.text(QStringLiteral("savedstate")), std::optional<QString>("{}"));
        QCOMPARE(after.text(QStringLiteral("locale")), std::optional<QString>("zh_CN"));
    }

    // Instances saving, autosaving and deleting builds on one file as fast as they can, each in
    // its own process, for 20 s each way (VEXMORA_PREFS_CHURN_SECONDS): every write lands (none
    // waits past its second, three writers that never pause included), and the file ends with
    // every build saved and not deleted, once. Also when each runs in a process-number namespace
    // of its own, as two sandboxed instances sharing a configuration folder do: both are then the
    // same process number of this host and this boot.
    void processesBusyOnOneFile_data() {
        QTest::addColumn<bool>("sandboxed");
        QTest::newRow("one process-number namespace") << false;
        QTest::newRow("a process-number namespace each") << true;
    }
    void processesBusyOnOneFile() {
        QFETCH(bool, sandboxed);
        QStringList sandbox;
        if (sandboxed) {
            sandbox = ownProcessNumbers();
            if (sandbox.isEmpty())
                QSKIP(
                    "this machine gives a process no process-number namespace of its own "
                    "(unshare --pid)");
        }
        const QString file = freshFile();
        writeAll(file, kGood);
        bool set = false;
        const int seconds = qEnvironmentVariableIntValue("VEXMORA_PREFS_CHURN_SECONDS", &set);
        const std::chrono::milliseconds duration(1000 * (set ? seconds : 20));
        // Sandboxed, two run as children in namespaces of their own; else this process is one of
        // three.
        std::vector<std::unique_ptr<QProcess>> others;
        for (const QString& tag : sandboxed ? QStringList{"a", "b"} : QStringList{"b", "c"}) {
            auto other = std::make_unique<QProcess>();
            other->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QStringList command{QStringLiteral(PREFS_OTHER_INSTANCE), "churn", file, tag,
                                      QString::number(duration.count())};
            if (sandboxed)
                other->start(QStringLiteral("unshare"), sandbox + command);
            else
                other->start(command.front(), command.mid(1));
            QVERIFY(other->waitForStarted());
            others.push_back(std::move(other));
        }
        std::vector<ChurnRecord> records;
        if (!sandboxed) records.push_back(churnStore(file, QStringLiteral("a"), duration));
        for (const auto& other : others) {
            QVERIFY(other->waitForFinished(int(duration.count()) + 60000));
            QCOMPARE(other->exitStatus(), QProcess::NormalExit);
            QCOMPARE(other->exitCode(), 0);
            records.push_back(childRecord(QString::fromUtf8(other->readAllStandardOutput())));
        }
        for (const ChurnRecord& record : records) {
            qInfo("writes: %d; failed: %lld", record.writes, qlonglong(record.failed.size()));
            QVERIFY2(record.failed.isEmpty(), qPrintable(record.failed.value(0)));
            QVERIFY(record.writes > 0 && !record.deleted.isEmpty());
        }

        QStringList kept = kGoodItems;
        for (const ChurnRecord& record : records)
            for (const QString& build : record.saved)
                if (!record.deleted.contains(build)) kept << build;
        QStringList stored = Preferences(file).textList(kItems).value_or(QStringList{});
        kept.sort();
        stored.sort();
        QStringList lost = kept;
        QStringList extra = stored;
        for (const QString& build : stored) lost.removeOne(build);
        for (const QString& build : kept) extra.removeOne(build);
        QVERIFY2(
            lost.isEmpty() && extra.isEmpty(),
            qPrintable("lost: " + lost.join(' ') + "; not deleted or twice: " + extra.join(' ')));
        QCOMPARE(readAll(file + QStringLiteral(".lock")), QByteArray());  // free
    }

    // The log and the player's message give one reason for a lock that cannot be made: the log
    // never says there was none where the message names it.
    void lockFailureTellsOneReason_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("reason");  // as the player reads it
        using Step = PreferencesWriteError::Step;
        QTest::newRow("a folder at the lock's path")
            << "folder" << int(Step::inTheWay) << "it is a folder, not a file";
        QTest::newRow("a link at the lock's path")
            << "link" << int(Step::inTheWay) << "it is a link, not a file";
        QTest::newRow("a read-only folder")
            << "read-only" << int(Step::folderNotWritable) << "permission denied";
        QTest::newRow("a disk that takes no lock file")
            << "full" << int(Step::lockFile)
            << QString::fromLocal8Bit(std::make_error_code(std::errc::file_too_large).message());
    }
    void lockFailureTellsOneReason() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        const QString file = freshFile();
        const QString folder = QFileInfo(file).absolutePath();
        const QString lockPath = file + QStringLiteral(".lock");
        writeAll(file, kGood);
        const auto writable = [&folder](bool yes) {
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      (yes ? QFileDevice::WriteOwner : QFileDevice::Permissions()));
        };
        std::optional<PlainUserFiles> plain;
        std::optional<FileSizeLimit> full;
        if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lockPath));
        } else if (what == QLatin1String("link")) {
            QVERIFY(makeLink(file, lockPath));
        } else if (what == QLatin1String("full")) {
            full.emplace(16);  // less than the lock's lines
        } else {
            writable(false);
            plain.emplace();
            if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                plain.reset();
                writable(true);
                QSKIP("this user can write into any folder");
            }
        }
        Preferences::WriteError error;
        {
            Preferences store(file);
            error = store.setText(QStringLiteral("savedstate"), QStringLiteral("{}"));
            full.reset();
            plain.reset();
            writable(true);
            QTEST(int(error.step), "step");
            const QString told =
                preferencesWriteMessage(store, "Your build could not be saved: %1", error);
            QVERIFY2(told.contains(" (" + reason + ")"), qPrintable(told));
            const QStringList logged = log_.filter(QStringLiteral("preferences not saved: "));
            QCOMPARE(logged.size(), 1);
            const QString line =
                logged.front().section(QStringLiteral("preferences not saved: "), 1);
            QCOMPARE(QStringLiteral("Error: Your build could not be saved: %1").arg(line).toLower(),
                     told.toLower());
            // Opening the store met the same and said the same.
            QCOMPARE(log_.filter("preferences: " + line + ";").size(), 1);
        }
        QCOMPARE(readAll(file), kGood);
    }

  private:
    // The arguments of unshare that run a command in a process-number namespace of its own (as
    // root, or through a user namespace of its own); empty where the machine allows neither.
    static QStringList ownProcessNumbers() {
        for (const QStringList& args :
             {QStringList{"--pid", "--fork", "--kill-child"},
              QStringList{"--user", "--map-root-user", "--pid", "--fork", "--kill-child"}}) {
            QProcess probe;
            probe.start(QStringLiteral("unshare"), args + QStringList{"sh", "-c", "echo $$"});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0 && probe.readAllStandardOutput().trimmed() == "1")
                return args;
        }
        return {};
    }
    // What a churning child process printed.
    static ChurnRecord childRecord(const QString& output) {
        ChurnRecord record;
        for (const QString& line : output.split('\n')) {
            const QString rest = line.section(QLatin1Char(' '), 1);
            if (line.startsWith(QLatin1String("saved ")))
                record.saved << rest;
            else if (line.startsWith(QLatin1String("deleted ")))
                record.deleted << rest;
            else if (line.startsWith(QLatin1String("failed ")))
                record.failed << rest;
            else if (line.startsWith(QLatin1String("writes ")))
                record.writes = rest.toInt();
        }
        return record;
    }
    static bool makeLink(const QString& to, const QString& at) {
        std::error_code ec;
        std::filesystem::create_symlink(to.toStdU16String(), at.toStdU16String(), ec);
        return !ec;
    }
    // Where the link leads, as it was made; empty when it is no link.
    static QString linkText(const QString& link) {
        std::error_code ec;
        return QString::fromStdU16String(
            std::filesystem::read_symlink(link.toStdU16String(), ec).u16string());
    }

    // Runs a write of the store that dies as `how` says, holding `locks`; returns the names of
    // the files it left in `watched` (beside the store when empty).
    QStringList killedWrite(const QString& store, const QString& how, const QStringList& locks = {},
                            const QString& watched = {}) {
        const QDir folder = watched.isEmpty() ? QFileInfo(store).absoluteDir() : QDir(watched);
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
        QProcess child;
        child.start(QStringLiteral(PREFS_KILLED_WRITE), QStringList{store, how} + locks);
        if (!child.waitForFinished(30000)) return {};
        if (child.exitStatus() != QProcess::CrashExit) {
            qWarning() << "the write was not killed:" << child.exitCode()
                       << child.readAllStandardError();
            return {};
        }
        QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : before) left.removeOne(name);
        return left;
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
