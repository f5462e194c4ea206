// A saved-builds list from elsewhere, 10,000 entries long: the start keeps the builds beyond the
// oldest and the 100 newest in a file beside the preferences, says so once, and cuts the list to
// those; "Save Build" logs a count rather than the list, and saving and opening the "Rizoz Edad"
// page take well under a second. A list of millions of entries, as large as a store may be, is
// cut the same way while the window keeps answering, in bounded memory. A cut the start could not
// make leaves the list whole, and a save then takes no more of it than the second oldest build.
#include <algorithm>
#include <optional>
#include <utility>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "components/attribute_panel.h"
#include "components/build_actions.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "gui/program_close.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "gui/window_geometry.h"
#include "pages/card_strip.h"
#include "pages/panel_dojo_page.h"
#include "support/catalogue_folder.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"
#include "support/huge_list.h"
#include "support/other_instance_holding.h"
#include "support/peak_memory.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "support/state_reset.h"
#include "support/thread_clock.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/saved_builds.h"
#include "utils/translator.h"
#include "utils/window_placement.h"

namespace {
// How QSettings writes one text of a list: in quotation marks, with '"' and '\' escaped.
QByteArray quoted(const std::string& text) {
    QByteArray out = QByteArray::fromStdString(text);
    out.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + out + '"';
}

// The longest time the window's thread worked in one turn of its event loop while this lives,
// in milliseconds of its own CPU time (a loaded machine stretches the clock, not this).
class TurnWatch {
  public:
    TurnWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = threadCpuMs();
            longest = std::max(longest, now - last_);
            last_ = now;
        });
        timer_.start();
    }
    double longest = 0;

  private:
    QTimer timer_;
    double last_ = threadCpuMs();
};

// How long a turn of the start may work once the window shows (its steps take a fraction of
// it), and the opening of the store before the window is made (as for any store within the cap).
constexpr double kLongestTurnMs = 500 * kBuildSlowdown;
constexpr double kOpeningMs = 1000 * kBuildSlowdown;

// The one file beside the store in `folder` that keeps what a cut took out; "" when there is not
// exactly one.
QString keptAsideFile(const QString& folder) {
    const QStringList besides =
        QDir(folder).entryList({QStringLiteral("prefs.ini.saved-builds-*")}, QDir::Files);
    return besides.size() == 1 ? folder + QLatin1Char('/') + besides.front() : QString();
}

// Why `path` is not the whole cut of a list of `entries` entries hugeEntry(0) …: the entries 1
// up to the 100 newest, one a line, in order; "" when it is.
QString notAWholeCut(const QString& path, qint64 entries) {
    QFile aside(path);
    if (path.isEmpty() || !aside.open(QIODevice::ReadOnly))
        return QStringLiteral("no file beside the store");
    qint64 i = 1;
    for (QByteArray line = aside.readLine(); !line.isEmpty(); line = aside.readLine(), ++i)
        if (line != hugeEntry(i) + '\n')
            return QStringLiteral("line %1 of the file beside the store").arg(i);
    if (i != entries - 100) return QStringLiteral("%1 lines beside the store").arg(i - 1);
    return {};
}

// Whether the start's cut of a long list (begun before the restore) has ended and said what
// became of the list: its thread goes once it has.
bool cutOver(const HomePage& home) {
    return home.findChild<QThread*>() == nullptr;
}

// A start of the home page on the bundled catalogue; the window shown.
std::unique_ptr<HomePage> shownHome() {
    auto home = std::make_unique<HomePage>(QStringLiteral(VEXMORA_SOURCE_DIR));
    home->frame()->resize(1600, 1000);
    home->frame()->show();
    return home;
}
}  // namespace

class TestManySavedBuilds : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::vector<std::string> log_;

  private slots:
    void initTestCase() {
        logger().setSink([this](std::string_view l) { log_.emplace_back(l); });
        installInstallationSettings(
            InstallationSettings(dir_.filePath(QStringLiteral("none.ini"))));
        QVERIFY(guitest::loadTranslationsAndTheme());
        delays() = Delays::shortened();
        delays().autosaveStartMs = 3'600'000;
    }
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }

    void tenThousandSavedBuilds() {
        clearCatalogue();
        resetProgramState();
        // Real build records, each told apart by a field of its own.
        QStringList entries;
        QByteArray file = "[General]\nitems=";
        for (int i = 0; i < 10000; ++i) {
            Json record = exportdata();
            record["note"] = i;
            const std::string text = record.dump();
            entries << QString::fromStdString(text);
            if (i > 0) file += ", ";
            file += quoted(text);
        }
        file += '\n';
        const QString path = dir_.filePath(QStringLiteral("prefs.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(file), file.size());
        }
        QElapsedTimer timer;
        timer.start();
        const double clock = threadCpuMs();
        installPreferences(std::make_unique<Preferences>(path));
        const double opening = threadCpuMs() - clock;
        const qint64 loading = timer.elapsed();
        QCOMPARE(preferences().textList(QStringLiteral("items"))->size(), 10000);

        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.frame()->resize(1600, 1000);
        home.frame()->show();
        QSignalSpy restored(&home, &HomePage::restored);
        ShownBars shown(home.frame()->snackBar());
        std::optional<TurnWatch> watch(std::in_place);
        home.start();
        QVERIFY(restored.wait(30000));
        QTRY_VERIFY(home.frame()->isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(cutOver(home), 30000);
        const double longestTurn = watch->longest;
        watch.reset();
        // The window answers all along: the one cut of 48 MB does not hold its thread.
        QVERIFY2(
            opening < kOpeningMs && longestTurn < kLongestTurnMs,
            qPrintable(
                QStringLiteral("opening %1 ms, longest turn %2 ms").arg(opening).arg(longestTurn)));
        QStringList kept{entries.front()};
        kept += entries.mid(9900);
        QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(kept));
        guitest::settle();
        // The 9,899 builds cut are in a file beside the store, one a line, and the window says
        // how many and where, in red with the other start messages.
        const QStringList besides = QDir(dir_.path()).entryList(
            {QStringLiteral("prefs.ini.saved-builds-*")}, QDir::Files);
        QCOMPARE(besides.size(), 1);
        const QString keptAside = dir_.filePath(besides.front());
        {
            QFile f(keptAside);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(readSavedBuildsFileText(f.readAll()), std::optional(entries.mid(1, 9899)));
        }
        const QStringList errors = shown.texts(SnackKind::error);
        QVERIFY2(errors.size() == 1, qPrintable(shown.summary()));
        QVERIFY2(errors.front().contains(QStringLiteral("9899")) &&
                     errors.front().contains(QDir::toNativeSeparators(keptAside)),
                 qPrintable(errors.front()));

        log_.clear();
        shown.clear();
        auto* save = home.frame()->findChild<QPushButton*>(QStringLiteral("saveBuildButton"));
        QVERIFY(save);
        // How long the window stalls, on the clock less the waits for a processor: a save that
        // held the window's thread waiting (for a lock, for the disk to take a large file) counts
        // in full, a busy machine does not.
        ThreadClock stall;
        QTest::mouseClick(save, Qt::LeftButton);
        const double saving = stall.elapsedMs();
        QVERIFY2(shown.size() == 1 && shown.last().kind == SnackKind::saved,
                 qPrintable(shown.summary()));
        QVERIFY2(saving < 1000 * kBuildSlowdown, qPrintable(QString::number(saving) + " ms"));
        QCOMPARE(Preferences(path).textList(QStringLiteral("items"))->size(), 101);
        const auto counted = std::find_if(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("saved builds: 101 before this one") != std::string::npos;
        });
        QVERIFY(counted != log_.end());
        for (const std::string& line : log_)
            QVERIFY2(line.size() < 4096, line.substr(0, 200).c_str());

        stall.start();
        QVERIFY(openPanelDojoPage(home.frame()));
        guitest::settle();
        const double pageOpening = stall.elapsedMs();
        QVERIFY2(pageOpening < 1000 * kBuildSlowdown,
                 qPrintable(QString::number(pageOpening) + " ms"));
        auto* strip = home.frame()->findChild<CardStrip*>(QStringLiteral("savedStrip"));
        QVERIFY(strip);
        QVERIFY(strip->isVisible());
        QVERIFY(!strip->cards().empty());
        qInfo(
            "%lld MB read in %lld ms (%.0f ms of work); longest turn of the start %.0f ms; "
            "saving took %.0f ms, opening the page %.0f ms",
            file.size() >> 20, loading, opening, longestTurn, saving, pageOpening);
    }

    // Told once: the next start finds the list short and says nothing of it.
    void theNextStartSaysNothing() {
        resetProgramState();
        installPreferences(
            std::make_unique<Preferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.frame()->resize(1600, 1000);
        home.frame()->show();
        QSignalSpy restored(&home, &HomePage::restored);
        ShownBars shown(home.frame()->snackBar());
        home.start();
        QVERIFY(restored.wait(30000));
        guitest::settle();
        QVERIFY2(shown.texts(SnackKind::error).isEmpty(), qPrintable(shown.summary()));
        QCOMPARE(QDir(dir_.path())
                     .entryList({QStringLiteral("prefs.ini.saved-builds-*")}, QDir::Files)
                     .size(),
                 1);
    }

    // One list of 12,000,000 short entries, 60 MB, as large as a store may be: the store opens
    // and the start goes on without a turn of the window's thread working half a second, the
    // memory it takes stays far below what millions of strings would take, and the entries
    // beyond the oldest and the 100 newest are all in the file beside the store, in order.
    void aListOfTwelveMillionEntries() {
        clearCatalogue();
        resetProgramState();
        constexpr qint64 kEntries = 12'000'000;
        const QString folder = dir_.filePath(QStringLiteral("huge"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        QVERIFY(writeHugeList(path, kEntries));
        QVERIFY(QFileInfo(path).size() > 55'000'000 && QFileInfo(path).size() <= kIniSizeLimit);

        const bool peakReset = resetPeak();
        const qint64 before = statusKiB("VmRSS:");
        const double clock = threadCpuMs();
        installPreferences(std::make_unique<Preferences>(path));
        const double opening = threadCpuMs() - clock;
        std::unique_ptr<HomePage> home = shownHome();
        QSignalSpy restored(home.get(), &HomePage::restored);
        ShownBars shown(home->frame()->snackBar());
        std::optional<TurnWatch> watch(std::in_place);
        home->start();
        QVERIFY(restored.wait(120000));
        QTRY_VERIFY_WITH_TIMEOUT(cutOver(*home), 120000);
        const double longestTurn = watch->longest;
        watch.reset();
        const qint64 grown = statusKiB("VmHWM:") - before;
        qInfo("opening %.0f ms of work, longest turn %.0f ms, peak memory %lld MiB more", opening,
              longestTurn, grown >> 10);
        QVERIFY2(
            opening < kOpeningMs && longestTurn < kLongestTurnMs,
            qPrintable(
                QStringLiteral("opening %1 ms, longest turn %2 ms").arg(opening).arg(longestTurn)));
        if (peakReset && before > 0)
            QVERIFY2(grown < 300 * 1024, qPrintable(QString::number(grown >> 10) + " MiB"));
        else
            qWarning("the system keeps no peak of the memory taken that can be reset");

        QStringList kept{QString::fromLatin1(hugeEntry(0))};
        for (qint64 i = kEntries - 100; i < kEntries; ++i)
            kept << QString::fromLatin1(hugeEntry(i));
        QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(kept));
        const QString aside = keptAsideFile(folder);
        const QString wrong = notAWholeCut(aside, kEntries);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const QStringList errors = shown.texts(SnackKind::error);
        QVERIFY2(errors.size() == 1, qPrintable(shown.summary()));
        QVERIFY2(errors.front().contains(QString::number(kEntries - 101)) &&
                     errors.front().contains(QDir::toNativeSeparators(aside)),
                 qPrintable(errors.front()));
        home.reset();
        QFile::remove(aside);
        QFile::remove(path + QStringLiteral(".bak"));
    }

    // The window writes (the language, the theme, a saved build) and is closed while the start's
    // cut still runs: the window's thread never waits for the cut's lock, every write lands after
    // the cut, none is taken for another instance's, a saved build is said to be saved only once
    // it is, the window's place is kept, and the program ends once all that is written.
    void windowWritesAndACloseWaitForTheCut() {
        clearCatalogue();
        resetProgramState();
        constexpr qint64 kEntries = 2'000'000;
        const QString folder = dir_.filePath(QStringLiteral("quit"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        QVERIFY(writeHugeList(path, kEntries));
        installPreferences(std::make_unique<Preferences>(path));
        std::unique_ptr<HomePage> home = shownHome();
        MainFrame* frame = home->frame();
        endProgramOnClose(frame, [&home] { home->saveBuildAtQuit(); });
        SnackBar* bar = frame->snackBar();
        QList<QPair<SnackKind, bool>> shown;  // each snack bar shown, and whether the cut ran
        QPointer<QThread> cut;
        connect(bar, &SnackBar::shownChanged, bar, [&](bool on) {
            if (on) shown.append({bar->kind(), cut && cut->isRunning()});
        });
        log_.clear();
        std::optional<TurnWatch> watch(std::in_place);
        home->start();
        QTRY_VERIFY_WITH_TIMEOUT((cut = home->findChild<QThread*>()) != nullptr, 10000);
        QVERIFY(cut->isRunning());

        Translator::instance().setLocale(QStringLiteral("ja"));
        ThemeController::instance().selectTheme(3);
        const QString record = QString::fromStdString(exportdataText());
        saveBuild(frame);
        const WindowPlacement place = windowPlacement(frame);
        QVERIFY2(cut->isRunning(), "the cut ended before the window's writes were made");
        // The application's own loop, as the program runs it: the close ends it.
        QTimer::singleShot(0, frame, [frame] { frame->close(); });
        QTimer::singleShot(120000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        const double longestTurn = watch->longest;
        watch.reset();
        QVERIFY(!cut || cut->isFinished());

        QVERIFY2(longestTurn < kLongestTurnMs, qPrintable(QString::number(longestTurn) + " ms"));
        for (const std::string& line : log_)
            QVERIFY2(line.find("another instance") == std::string::npos, line.c_str());
        // The build saved meanwhile joined the list the cut left (the cut would have taken the
        // second oldest entry out of the list a save found longer), and said so only then.
        const QString wrong = notAWholeCut(keptAsideFile(folder), kEntries);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const std::optional<IniTextList> items = Preferences(path).storedTextList(prefkey::items);
        QVERIFY(items.has_value());
        QCOMPARE(items->size(), 101);
        QCOMPARE(items->entries(100, 101), QStringList{record});
        QVERIFY(std::any_of(shown.begin(), shown.end(), [](const QPair<SnackKind, bool>& s) {
            return s.first == SnackKind::saved && !s.second;
        }));
        QVERIFY(std::none_of(shown.begin(), shown.end(),
                             [](const QPair<SnackKind, bool>& s) { return s.second; }));
        const Preferences after(path);
        QCOMPARE(after.text(prefkey::locale), std::optional<QString>("ja"));
        QCOMPARE(after.integer(prefkey::theme), std::optional<int>(3));
        QCOMPARE(savedPlacement(after), std::optional(place));
        home.reset();
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    // A cut killed while it writes what it takes out leaves no file under the name the player is
    // told of, only the program's marked temporary file, which the next start removes; the list
    // stays whole.
    void aCutKilledOnItsWayLeavesNoHalfFile() {
        constexpr qint64 kEntries = 2'000'000;
        const QString folder = dir_.filePath(QStringLiteral("killed"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        QVERIFY(writeHugeList(path, kEntries));
        const QByteArray before = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QProcess cutting;
        cutting.start(QStringLiteral(PREFS_OTHER_INSTANCE), {"cut", path});
        QVERIFY(cutting.waitForFinished(120000));
        QCOMPARE(cutting.exitStatus(), QProcess::CrashExit);
        QVERIFY(keptAsideFile(folder).isEmpty());
        QCOMPARE(
            QDir(folder)
                .entryList({QStringLiteral("prefs.ini.saved-builds.vexmora-write~*")}, QDir::Files)
                .size(),
            1);
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll() == before);
        stored.close();

        { const Preferences next(path); }
        QCOMPARE(filesBesideStore(path), QStringList{QStringLiteral("prefs.ini")});
    }

    // Two instances start moments apart on a long list: while the first cuts it (and holds the
    // store for seconds), the second's cut waits the whole time it is given rather than giving up
    // after the second that a window's write waits, then finds the list cut. The list is cut
    // once, into one file, and neither instance fails a write or tells of a failed cut.
    void aSecondStartFindsTheListCut_data() {
        QTest::addColumn<int>("apartMs");
        QTest::newRow("0.3 s apart") << 300;
        QTest::newRow("2 s apart") << 2000;
    }
    void aSecondStartFindsTheListCut() {
        QFETCH(int, apartMs);
        clearCatalogue();
        resetProgramState();
        const QString folder = dir_.filePath(QStringLiteral("second-%1").arg(apartMs));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        QStringList entries;
        for (int i = 0; i < 500; ++i) entries << QStringLiteral("{\"note\":%1}").arg(i);
        QVERIFY(Preferences(path).setTextList(QStringLiteral("items"), entries).isEmpty());
        installPreferences(std::make_unique<Preferences>(path));
        const int patience = std::exchange(delays().cutLockWaitMs, 60'000);

        // The first instance holds the store from the moment it writes the cut list until well
        // after the second has waited longer than a window's write would.
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(QStringLiteral(PREFS_OTHER_INSTANCE),
                    {"cut-slowly", path, QString::number(apartMs + 2500)});
        QVERIFY(first.waitForReadyRead(60000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("cutting"));
        QTest::qWait(apartMs);

        log_.clear();
        std::unique_ptr<HomePage> home = shownHome();
        ShownBars shown(home->frame()->snackBar());
        QSignalSpy restored(home.get(), &HomePage::restored);
        home->start();
        QVERIFY(restored.wait(120000));
        QTRY_VERIFY_WITH_TIMEOUT(cutOver(*home), 120000);
        delays().cutLockWaitMs = patience;
        QVERIFY(first.state() == QProcess::NotRunning || first.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        const QByteArray told = first.readAll();
        QVERIFY2(!told.contains("failed"), told.constData());
        QTRY_VERIFY(home->frame()->isLoaded());
        guitest::settle();

        QVERIFY2(shown.texts(SnackKind::error).isEmpty(), qPrintable(shown.summary()));
        for (const std::string& line : log_)
            QVERIFY2(line.find("not saved") == std::string::npos &&
                         line.find("could not be cut") == std::string::npos,
                     line.c_str());
        QStringList cut{entries.front()};
        cut += entries.mid(400);
        QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(cut));
        // The first instance's cut, whole: the second took nothing out.
        QVERIFY(told.contains("cut 399"));
        QFile aside(keptAsideFile(folder));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(readSavedBuildsFileText(aside.readAll()), std::optional(entries.mid(1, 399)));
    }

    // Another instance keeps the store's lock (stopped or hung) while a start has a list of 300
    // saved builds to cut: the saved build and the panels show within seconds, far sooner than
    // the cut may wait for the lock, and an autosave tick meanwhile neither stalls nor fails. The
    // cut goes on waiting on its own thread, one wait in all, and then says what became of the
    // list in red, in the language of the moment: kept whole when the lock stays held, cut when
    // the other instance lets go meanwhile. A saved build the restore refuses stays under
    // "savedstate" until the cut is over, and is then kept aside.
    void aStartDoesNotWaitForAHeldStore_data() {
        QTest::addColumn<bool>("letGo");    // the other instance lets go while the cut waits
        QTest::addColumn<bool>("refused");  // the saved build is one the restore refuses
        QTest::newRow("the lock kept") << false << false;
        QTest::newRow("the lock let go") << true << false;
        QTest::newRow("the lock let go, the saved build refused") << true << true;
    }
    void aStartDoesNotWaitForAHeldStore() {
        QFETCH(bool, letGo);
        QFETCH(bool, refused);
        clearCatalogue();
        resetProgramState();
        const QString folder =
            dir_.filePath(QStringLiteral("held-%1-%2").arg(int(letGo)).arg(int(refused)));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        QStringList entries;
        for (int i = 0; i < 300; ++i) entries << QStringLiteral("{\"note\":%1}").arg(i);
        Json saved = exportdata();
        saved["character"] = "10000046";  // Hu Tao, not the default build
        saved["weapon"] = "13501";
        if (refused) saved["level"] = 95;
        const QString savedText = QString::fromStdString(saved.dump());
        {
            Preferences store(path);
            QVERIFY(store.setTextList(prefkey::items, entries).isEmpty());
            QVERIFY(store.setText(prefkey::savedState, savedText).isEmpty());
        }
        installPreferences(std::make_unique<Preferences>(path));
        // The start's bound is far below the cut's wait, so that no machine mistakes one for the
        // other; where the other instance lets go, the cut could never end before it does.
        const int cutWaitMs = letGo ? 120'000 : 12'000;
        const double startBoundMs = 5000 * kBuildSlowdown;
        struct Patience {
            int before = std::exchange(delays().cutLockWaitMs, 0);
            ~Patience() { delays().cutLockWaitMs = before; }
        } patience;
        delays().cutLockWaitMs = cutWaitMs;
        std::optional<OtherInstanceHolding> lock(std::in_place,
                                                 QStringList{path + QStringLiteral(".lock")});
        QVERIFY(lock->holding);

        std::unique_ptr<HomePage> home = shownHome();
        ShownBars shown(home->frame()->snackBar());
        QSignalSpy restored(home.get(), &HomePage::restored);
        QElapsedTimer sinceStart;
        ThreadClock clock;
        sinceStart.start();
        home->start();
        QVERIFY(restored.wait(60'000));
        const double starting = clock.elapsedMs();
        QVERIFY2(starting < startBoundMs, qPrintable(QString::number(starting) + " ms"));
        QVERIFY(home->frame()->isLoaded());
        QVERIFY(qobject_cast<AttributePanel*>(home->frame()->panel(MainFrame::Panel::attribute)));
        QCOMPARE(GlobalState::instance().currentCharacter(),
                 std::string(refused ? "10000037" : "10000046"));

        if (letGo) {
            // The cut still waits for the lock: nothing is told of it yet, and the window's writes
            // wait for it. The refused build is still where it was, and nowhere else.
            QVERIFY(!cutOver(*home));
            QVERIFY2(shown.texts(SnackKind::error).isEmpty(), qPrintable(shown.summary()));
            ThreadClock tick;
            home->autosaveTick();
            home->autosaveTick();
            QVERIFY2(tick.elapsedMs() < 500, qPrintable(QString::number(tick.elapsedMs())));
            guitest::settle();
            QVERIFY2(shown.isEmpty(), qPrintable(shown.summary()));
            const Preferences now(path);
            QCOMPARE(now.text(prefkey::savedState), std::optional(savedText));
            QVERIFY(!now.contains(prefkey::rejectedState));
            lock.reset();
        }
        QTRY_VERIFY_WITH_TIMEOUT(cutOver(*home), 3 * cutWaitMs);
        const qint64 cutTook = sinceStart.elapsed();
        qInfo("the start took %.0f ms on its clock; the cut ended %lld ms after it began", starting,
              cutTook);
        guitest::settle();
        const QStringList errors = shown.texts(SnackKind::error);
        QVERIFY2(errors.size() == 1, qPrintable(shown.summary()));
        const QString told = errors.front();
        const Preferences after(path);
        if (!letGo) {
            // Given up after one wait for the lock, not one to open the store and one to write.
            QVERIFY2(cutTook >= cutWaitMs && cutTook < cutWaitMs * 3 / 2,
                     qPrintable(QString::number(cutTook) + " ms"));
            QVERIFY2(told.startsWith(QStringLiteral("Error: ")) &&
                         told.contains(QStringLiteral("kept whole")),
                     qPrintable(told));
            QCOMPARE(after.textList(prefkey::items), std::optional(entries));
            QVERIFY(keptAsideFile(folder).isEmpty());
            return;
        }
        QStringList cut{entries.front()};
        cut += entries.mid(200);
        QCOMPARE(after.textList(prefkey::items), std::optional(cut));
        const QString aside = keptAsideFile(folder);
        QVERIFY(!aside.isEmpty());
        const QString moved = QStringLiteral("Your saved builds list was too long: 199 builds");
        QVERIFY2(told.contains(moved) && told.contains(QDir::toNativeSeparators(aside)),
                 qPrintable(told));
        if (refused) {
            // Kept aside once the cut was over, and told in the same bar.
            QCOMPARE(after.text(prefkey::rejectedState), std::optional(savedText));
            QVERIFY2(told.contains(QStringLiteral("kept under savedstate.rejected")),
                     qPrintable(told));
        }
        // Made again in the language the player switches to while it shows.
        Translator::instance().setLocale(QStringLiteral("ja"));
        QVERIFY2(home->frame()->snackBar()->text().contains(
                     QStringLiteral("保存したビルドの一覧が長すぎたため")),
                 qPrintable(home->frame()->snackBar()->text()));
        Translator::instance().setLocale(QStringLiteral("en"));
        // The autosave writes again, now that the refused build is kept.
        home->autosaveTick();
        QCOMPARE(Preferences(path).text(prefkey::savedState),
                 std::optional(QString::fromStdString(exportdataText())));
    }

    // 500 saved builds and a start that cannot cut them (another instance holds the store's
    // lock, or the disk takes no copy of what the cut would take out): the start says the list
    // is kept whole, and it is; "Save Build" then drops no more than the second oldest build, so
    // the 500 builds are the 499 others and the new one, and no file is left beside the store.
    void aCutThatCannotBeMadeLeavesSavingAlone_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("the lock held by a live instance") << true;
        QTest::newRow("a full disk") << false;
    }
    void aCutThatCannotBeMadeLeavesSavingAlone() {
        QFETCH(bool, locked);
        clearCatalogue();
        resetProgramState();
        const QString folder =
            dir_.filePath(locked ? QStringLiteral("locked") : QStringLiteral("full"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        QStringList entries;
        for (int i = 0; i < 500; ++i) {
            Json record = exportdata();
            record["note"] = i;
            entries << QString::fromStdString(record.dump());
        }
        QVERIFY(Preferences(path).setTextList(QStringLiteral("items"), entries).isEmpty());
        installPreferences(std::make_unique<Preferences>(path));

        std::unique_ptr<HomePage> home = shownHome();
        QSignalSpy restored(home.get(), &HomePage::restored);
        ShownBars shown(home->frame()->snackBar());
        {
            std::optional<OtherInstanceHolding> lock;
            std::optional<FileSizeLimit> full;
            if (locked) {
                lock.emplace(QStringList{path + QStringLiteral(".lock")});
                QVERIFY(lock->holding);
            } else {
                // The 399 builds the cut would take out are more than any file may grow to now.
                full.emplace(QFileInfo(path).size() / 4);
            }
            home->start();
            QVERIFY(restored.wait(30000));
            // The cut ends while the lock is held or the disk full: it does not wait for the
            // restore, nor the restore for it.
            QTRY_VERIFY_WITH_TIMEOUT(cutOver(*home), 30000);
        }
        QTRY_VERIFY(home->frame()->isLoaded());
        guitest::settle();
        const QStringList errors = shown.texts(SnackKind::error);
        QVERIFY2(errors.size() == 1 && errors.front().contains(QStringLiteral("kept whole")),
                 qPrintable(shown.summary()));
        QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(entries));

        shown.clear();
        auto* save = home->frame()->findChild<QPushButton*>(QStringLiteral("saveBuildButton"));
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(shown.size() == 1 && shown.last().kind == SnackKind::saved,
                 qPrintable(shown.summary()));
        QStringList saved = entries;
        saved.removeAt(1);
        saved << QString::fromStdString(exportdataText());
        QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(saved));
        QCOMPARE(filesBesideStore(path), QStringList{QStringLiteral("prefs.ini")});
    }
};

QTEST_MAIN(TestManySavedBuilds)
#include "test_many_saved_builds.moc"
