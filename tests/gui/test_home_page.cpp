// The home page: progress until loaded, a start that keeps the window answering, the restore,
// and the autosave that never runs before it.
#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

#include "calculator/buff.h"
#include "calculator/build_inputs.h"
#include "calculator/character_choice.h"
#include "components/attribute_panel.h"
#include "components/build_actions.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "gui/theme_fade.h"
#include "support/catalogue_folder.h"
#include "support/first_paint.h"
#include "support/gui_fixture.h"
#include "support/pass_figures.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "support/state_reset.h"
#include "support/thread_clock.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/startup.h"
#include "utils/translator.h"
#include "utils/window_placement.h"
#include "variables/switches.h"

#include <sys/stat.h>

namespace {
// How long a start on the bundled catalogue may take before a test gives up on it: far more than
// it takes on a busy machine; only a start that never ends fails it.
constexpr int kStartMs = 30'000;
}  // namespace

class TestHomePage : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // A folder of the temporary one by that name, emptied.
    QDir emptyFolder(const QString& name) const {
        QDir folder(dir_.filePath(name));
        folder.removeRecursively();
        folder.mkpath(QStringLiteral("."));
        return folder;
    }

private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        // No outside service is configured: nothing is sent anywhere.
        installInstallationSettings(InstallationSettings(dir_.filePath(QStringLiteral("none.ini"))));
        QVERIFY(guitest::loadTranslationsAndTheme());
    }
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        clearCatalogue();
        BuffPool::clearForTest();
        resetProgramState();
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        preferences().remove(QStringLiteral("savedstate"));
        preferences().remove(QStringLiteral("savedstate.rejected"));
    }

    void autosaveWaitsForTheRestore() {
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.autosaveTick();  // the start stopped before the restore: nothing is written
        QVERIFY(!preferences().contains(QStringLiteral("savedstate")));
        QVERIFY(!home.frame()->isLoaded());

        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(kStartMs));
        QTRY_VERIFY(home.frame()->isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(preferences().contains(QStringLiteral("savedstate")), 10000);
        QCOMPARE(preferences().text(QStringLiteral("savedstate")),
                 std::optional<QString>(QString::fromStdString(exportdataText())));

        // Periodically: a change shows up in the next tick.
        GlobalState::instance().setLevel(90);
        QTRY_VERIFY_WITH_TIMEOUT(
            preferences().text(QStringLiteral("savedstate"))->contains("\"level\":90"), 10000);
    }

    // Quitting (the page goes with the window) keeps the last change, and the next start
    // shows it, although no autosave tick came in between: whatever the build, the custom
    // character with its five multipliers and a 1★ weapon beyond its last row at 70 among them.
    void quittingSavesTheLastChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("level") << "level";
        QTest::newRow("custom character") << "custom character";
        QTest::newRow("1 star weapon at 90") << "1 star weapon";
    }
    void quittingSavesTheLastChange() {
        QFETCH(QString, change);
        delays().autosaveStartMs = 3'600'000;
        auto home = std::make_unique<HomePage>(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(home.get(), &HomePage::restored);
        home->start();
        QVERIFY(restored.wait(kStartMs));
        GlobalState& gs = GlobalState::instance();
        gs.setLevel(61);
        if (change == "custom character") {
            QVERIFY(selectCharacter("diy"));
            Switches& sw = switches();
            sw.manualnormalatk = 150.5;
            sw.manualchargedatk = 210.0;
            sw.manualplungeatk = 90.25;
            sw.manualelementalskill = 333.0;
            sw.manualelementalburst = 612.5;
            gs.updateBuff();
        } else if (change == "1 star weapon") {
            equipWeapon("15101");
            gs.setWeaponLv(90);
        }
        const std::string quitWith = exportdataText();
        home.reset();
        QCOMPARE(Preferences(preferences().filePath()).text(QStringLiteral("savedstate")),
                 std::optional<QString>(QString::fromStdString(quitWith)));

        resetProgramState();
        QCOMPARE(GlobalState::instance().level(), GlobalState::Int{80});
        installPreferences(std::make_unique<Preferences>(preferences().filePath()));
        HomePage next(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy again(&next, &HomePage::restored);
        ShownBars shown(next.frame()->snackBar());
        next.start();
        QVERIFY(again.wait(kStartMs));
        QCOMPARE(GlobalState::instance().level(), GlobalState::Int{61});
        QCOMPARE(QString::fromStdString(exportdataText()), QString::fromStdString(quitWith));
        QVERIFY(!preferences().contains(QStringLiteral("savedstate.rejected")));
        QVERIFY2(shown.texts(SnackKind::error).isEmpty(), qPrintable(shown.summary()));
    }

    // An autosave that cannot write is logged once and shown once (in the interface language:
    // what failed, and why), however often it fails; after a write that succeeds, a new failure
    // is shown again.
    void failingAutosaveIsShownOnce_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");  // %1: the preferences file
        QTest::newRow("en") << "en"
                            << "Error: Your build could not be saved: the preferences file %1 did "
                               "not read back whole after writing (the system gave no reason)";
        QTest::newRow("zh_CN") << "zh_CN"
                               << QStringLiteral(
                                      "错误：无法保存你的配置：偏好设置文件 %1 "
                                      "写入后无法完整读回（系统未给出原因）");
        QTest::newRow("ja") << "ja"
                            << QStringLiteral(
                                   "エラー：ビルドを保存できませんでした：設定ファイル "
                                   "%1 を書き込み後に完全には読み戻せませんでした"
                                   "（システムから理由が返されませんでした）");
    }
    void failingAutosaveIsShownOnce() {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        delays().autosaveStartMs = 3'600'000;  // only the ticks below
        Translator::instance().setLocale(locale);
        std::vector<std::string> lines;
        logger().setSink([&](std::string_view l) { lines.emplace_back(l); });
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(kStartMs));
        ShownBars shown(home.frame()->snackBar());
        bool failing = true;
        preferences().setWriteHookForTesting([&](const QString& temporary) {
            if (failing) QFile::remove(temporary);
        });
        const auto failures = [&] {
            return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.find("preferences not saved") != std::string::npos;
            });
        };

        GlobalState::instance().setLevel(70);
        home.autosaveTick();
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().kind, SnackKind::error);
        QCOMPARE(shown.last().text,
                 message.arg(QDir::toNativeSeparators(preferences().filePath())));
        for (int level : {71, 72}) {
            GlobalState::instance().setLevel(level);
            home.autosaveTick();
        }
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(failures(), 1);

        failing = false;
        home.autosaveTick();
        QVERIFY(Preferences(preferences().filePath())
                    .text(QStringLiteral("savedstate"))
                    ->contains("\"level\":72"));
        failing = true;
        GlobalState::instance().setLevel(73);
        home.autosaveTick();
        QVERIFY2(shown.texts(SnackKind::error).size() == 2, qPrintable(shown.summary()));
        QCOMPARE(failures(), 2);
        preferences().setWriteHookForTesting({});
        logger().setSink([](std::string_view) {});
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    // A folder where the preferences' lock file goes can never be taken nor replaced: the
    // autosave says so once, naming it, and no write of the preferences (the autosave, a theme,
    // the window's place) ever stalls the window; each used to wait 3 s for it.
    void lockThatCanNeverBeTakenStallsNothing() {
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(kStartMs));
        const QString lock = preferences().filePath() + QStringLiteral(".lock");
        QVERIFY(!QFile::exists(lock) || QFile::remove(lock));  // the free lock the start left
        QVERIFY(QDir().mkpath(lock));
        ShownBars shown(home.frame()->snackBar());
        GlobalState::instance().setLevel(70);

        // The window's longest stall: the longest gap between two beats of a 10 ms timer while
        // the autosave runs every 40 ms, less the time the window's thread waited for a
        // processor (a busy machine lengthens that, a write that waits for the lock does not).
        ThreadClock clock;
        double longest = 0;
        QTimer beat;
        beat.setInterval(10);
        connect(&beat, &QTimer::timeout, [&] { longest = std::max(longest, clock.restart()); });
        clock.start();
        beat.start();
        QTest::qWait(400);
        QTRY_VERIFY(!shown.isEmpty());  // an autosave came meanwhile and could not write
        // What a choice of theme and the window's placement write (restyling the window is
        // another matter).
        QVERIFY(!preferences().setInteger(QStringLiteral("selectedThemeId"), 3).isEmpty());
        savePlacement(preferences(), {QRect(10, 10, 1200, 800), false});
        GlobalState::instance().setLevel(71);
        QTest::qWait(200);
        beat.stop();
        QDir(lock).removeRecursively();
        QVERIFY2(longest < 500, qPrintable(QString::number(longest) + " ms"));

        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().text, QStringLiteral("Error: Your build could not be saved: the "
                                                   "preferences cannot be written while %1 is in "
                                                   "the way (it is a folder, not a file); move it "
                                                   "away to save them")
                                        .arg(QDir::toNativeSeparators(lock)));
        // Written again once the way is clear.
        home.autosaveTick();
        QVERIFY(Preferences(preferences().filePath())
                    .text(QStringLiteral("savedstate"))
                    ->contains("\"level\":71"));
    }

    // A saved build that the restore refuses is kept aside, and the player is told where, once.
    void rejectedRestoreSaysWhereTheBuildIsKept() {
        Json record = exportdata();
        record["level"] = 95;
        const QString text = QString::fromStdString(record.dump());
        QVERIFY(preferences().setText(QStringLiteral("savedstate"), text).isEmpty());
        // The message stays up as long as in the program: whether the panels made after it
        // cover it is seen on the screen, however long making them takes.
        delays().snackLongMs = Delays().snackLongMs;
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.frame()->resize(1200, 800);
        home.frame()->show();
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(kStartMs));
        QTRY_VERIFY(home.frame()->isLoaded());
        SnackBar* bar = home.frame()->snackBar();
        QVERIFY(bar->isShowing());
        // Seen: not covered by the panels that appear once the catalogue is loaded.
        QWidget* top = home.frame()->childAt(bar->geometry().center());
        QVERIFY(top == bar || bar->isAncestorOf(top));
        QCOMPARE(bar->kind(), SnackKind::error);
        QVERIFY(bar->text().contains(QStringLiteral("savedstate.rejected")));
        QVERIFY(bar->text().contains(QDir::toNativeSeparators(preferences().filePath())));
        QVERIFY(bar->text().contains(QStringLiteral("\"level\"")));
        QCOMPARE(preferences().text(QStringLiteral("savedstate.rejected")),
                 std::optional<QString>(text));
        QCOMPARE(GlobalState::instance().currentCharacter(), std::string("10000037"));
    }

    // A preferences file that does not read whole, and a temporary folder that takes nothing:
    // the window opens on what could be read, the player is told once (in the interface's
    // language) where the file was kept, and the next autosave and "Save Build" succeed.
    void damagedPreferencesAtStart_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("told");    // how the message starts; empty: nothing to tell
        QTest::addColumn<QString>("reason");  // what it says could not be read
        QTest::addColumn<int>("items");       // saved builds after the start
        const QByteArray good = "[General]\nitems=\"{\\\"n\\\":1}\", \"{\\\"n\\\":2}\"\n";
        QTest::newRow("a line with an empty key")
            << good + "=1\n"
            << "en"
            << "Error: The preferences file could not be read whole; it is kept as "
            << "(line 3: an empty key, which cannot be written back)" << 2;
        QTest::newRow("binary garbage")
            << QByteArray("\x13\x37\xfe\xed\x00\xff\x80\x81", 8) << "zh_CN"
            << "错误：偏好设置文件无法完整读取；已另存为 " << "（文件含有二进制数据）" << 0;
        QTest::newRow("UTF-16") << utf16File(good) << "ja"
                                << "エラー：設定ファイルを完全には読み込めませんでした。"
                                << "（ファイルが UTF-8 ではなく UTF-16 のテキストです）" << 0;
        QTest::newRow("saved builds without their opening quote")
            << QByteArray(good).replace("items=\"", "items=") << "zh_CN"
            << "错误：无法读取你保存的配置；偏好设置文件已另存为 "
            << "（第 2 行（items）：条目中有引号）" << 0;
        QTest::newRow("temporary folder takes nothing") << good << "ja"
                                                        << "" << "" << 2;
    }
    void damagedPreferencesAtStart() {
        QFETCH(QByteArray, file);
        QFETCH(QString, locale);
        QFETCH(QString, told);
        QFETCH(QString, reason);
        QFETCH(int, items);
        delays().autosaveStartMs = 3'600'000;  // only the ticks below
        Translator::instance().setLocale(locale);
        const QDir folder = emptyFolder(QStringLiteral("damaged"));
        QVERIFY(folder.exists());
        const QString path = folder.filePath(QStringLiteral("prefs.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const QByteArray tmpdir = qgetenv("TMPDIR");
        if (told.isEmpty()) {
            QFile blocker(folder.filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            qputenv("TMPDIR", blocker.fileName().toUtf8());  // a file: nothing is made in it
        }
        installPreferences(std::make_unique<Preferences>(path));

        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        ShownBars shown(home.frame()->snackBar());
        home.start();
        QVERIFY(restored.wait(kStartMs));
        const QStringList kept = folder.entryList({QStringLiteral("prefs.ini.unreadable-*")});
        if (told.isEmpty()) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.summary()));
            QVERIFY(kept.isEmpty());
        } else {
            QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
            const ShownBar bar = shown.last();
            QCOMPARE(bar.kind, SnackKind::error);
            QVERIFY2(bar.text.startsWith(told), qPrintable(bar.text));
            QVERIFY2(bar.text.contains(reason), qPrintable(bar.text));
            QCOMPARE(kept.size(), 1);
            QVERIFY(bar.text.contains(QDir::toNativeSeparators(folder.filePath(kept.front()))));
        }
        QCOMPARE(preferences().textList(QStringLiteral("items")).value_or(QStringList{}).size(),
                 items);

        shown.clear();
        GlobalState::instance().setLevel(85);
        home.autosaveTick();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.summary()));  // told once
        saveBuild(home.frame());
        qputenv("TMPDIR", tmpdir);
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().kind, SnackKind::saved);
        Preferences after(path);
        QVERIFY(!after.takeNotice().has_value());
        QVERIFY(after.text(QStringLiteral("savedstate"))->contains(QStringLiteral("\"level\":85")));
        QCOMPARE(after.textList(QStringLiteral("items"))->size(), items + 1);
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    // Something that is no plain file at the preferences' path (a pipe, a folder, a link to a
    // device or to no file) or at its backup's, and no file there at all beside a backup: the
    // window opens without waiting on the build the backup holds, and what is there stays as it
    // is. Over the preferences the player is told once, in the interface's language, what is in
    // the way and that nothing is saved while it is; the autosave says it once more, and "Save
    // Build" and a change of language each time. Once it is moved away, the next autosave writes
    // every saved build of the backup with the build. A missing file is told once and written
    // back at once. At the backup the window saves as ever.
    void oddFileAtThePreferencesAtStart_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("told");    // %1 the path, %2 the backup's; empty: nothing
        QTest::addColumn<QString>("failed");  // how a write's failure starts; %1 the path
        const auto inTheWay = [](const char* why) {
            return QStringLiteral(
                       "Error: The preferences cannot be read or saved while %1 is in the way "
                       "(%3); nothing you change is saved until it is moved away. What could not "
                       "be read was taken from %2, the last copy that read whole.")
                .arg(QStringLiteral("%1"), QStringLiteral("%2"), QString::fromUtf8(why));
        };
        const auto failed = [](const char* why) {
            return QStringLiteral(
                       "Error: Your build could not be saved: the preferences cannot be written "
                       "while %1 is in the way (%2); move it away to save them")
                .arg(QStringLiteral("%1"), QString::fromUtf8(why));
        };
        QTest::newRow("a pipe at the preferences, en")
            << "pipe"
            << "en" << inTheWay("it is a pipe, not a file") << failed("it is a pipe, not a file");
        QTest::newRow("a pipe at the preferences, zh_CN")
            << "pipe"
            << "zh_CN"
            << QStringLiteral(
                   "错误：%1 挡在那里（它是一个管道，而不是文件），因此无法读取或保存偏好设置；"
                   "在将其移走之前，您所做的任何更改都不会被保存。 无法读取的内容已从 %2"
                   "（最后一份完整读取的副本）中取回。")
            << QStringLiteral("错误：");
        QTest::newRow("a pipe at the preferences, ja")
            << "pipe"
            << "ja"
            << QStringLiteral(
                   "エラー：%1 が邪魔をしているため（ファイルではなくパイプです）、設定を"
                   "読み込むことも保存することもできません。移動するまで、変更は保存さ"
                   "れません。 読み込めなかった内容は、最後に完全に読み込めた控え %2 "
                   "から取り戻しました。")
            << QStringLiteral("エラー：");
        QTest::newRow("a folder at the preferences")
            << "folder"
            << "en" << inTheWay("it is a folder, not a file")
            << failed("it is a folder, not a file");
        QTest::newRow("the preferences a link to a device")
            << "device"
            << "en" << inTheWay("it is a device, not a file")
            << failed("it is a device, not a file");
        QTest::newRow("the preferences a link that leads to no file")
            << "dangling link"
            << "en" << inTheWay("it is a link that leads to no file")
            << failed("it is a link that leads to no file");
        const char* missing = "the preferences moved away between two runs";
        QTest::addRow("%s, en", missing)
            << "missing"
            << "en"
            << QStringLiteral(
                   "Error: The preferences file %1 was missing; the last copy that "
                   "read whole, %2, was used in its place.")
            << "";
        QTest::addRow("%s, zh_CN", missing)
            << "missing"
            << "zh_CN"
            << QStringLiteral("错误：偏好设置文件 %1 不存在；已改用最后一份完整读取的副本 %2。")
            << "";
        QTest::addRow("%s, ja", missing)
            << "missing"
            << "ja"
            << QStringLiteral(
                   "エラー：設定ファイル %1 が見つかりませんでした。代わりに、最後に完全に"
                   "読み込めた控え %2 を使用しました。")
            << "";
        QTest::newRow("a pipe at the backup") << "backup pipe" << "en" << "" << "";
    }
    void oddFileAtThePreferencesAtStart() {
        QFETCH(QString, what);
        QFETCH(QString, locale);
        QFETCH(QString, told);
        QFETCH(QString, failed);
        delays().autosaveStartMs = 3'600'000;  // only the ticks below
        const QDir folder = emptyFolder(QStringLiteral("odd"));
        QVERIFY(folder.exists());
        const QString path = folder.filePath(QStringLiteral("prefs.ini"));
        const QString backup = path + QStringLiteral(".bak");
        const bool atBackup = what.startsWith(QLatin1String("backup"));
        const QString odd = atBackup ? backup : path;

        // What the last run left: a build of Hu Tao and ten saved builds, in the file that last
        // read whole (or in the preferences themselves, when the backup is in the way).
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        Json saved = exportdata();
        saved["character"] = "10000046";
        saved["weapon"] = "13501";
        saved["level"] = 72;
        QStringList items;
        for (int i = 0; i < 10; ++i) {
            Json item = exportdata();
            item["level"] = 10 + i;
            items << QString::fromStdString(item.dump());
        }
        clearCatalogue();
        BuffPool::clearForTest();
        resetProgramState();
        {
            const QString scratch = emptyFolder(QStringLiteral("scratch")).filePath("prefs.ini");
            Preferences last(scratch);
            QVERIFY(last.setText(QStringLiteral("savedstate"), QString::fromStdString(saved.dump()))
                        .isEmpty());
            QVERIFY(last.setTextList(QStringLiteral("items"), items).isEmpty());
            QVERIFY(QFile::copy(scratch, atBackup ? path : backup));
        }
        if (what.endsWith(QLatin1String("pipe"))) {
            QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0644), 0);
        } else if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else if (what == QLatin1String("device")) {
            if (!QFileInfo::exists(QStringLiteral("/dev/zero"))) QSKIP("no /dev/zero here");
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (what == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(path + QStringLiteral(".nowhere"), path));
        }
        const auto stays = [&] {
            const QFileInfo info(odd);
            if (what == QLatin1String("device")) return info.symLinkTarget() == "/dev/zero";
            if (what == QLatin1String("dangling link"))
                return info.isSymLink() && !QFileInfo::exists(path + QStringLiteral(".nowhere"));
            return info.exists() && !info.isFile() && !info.isSymLink();
        };
        Translator::instance().setLocale(locale);
        installPreferences(std::make_unique<Preferences>(path));

        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        ShownBars shown(home.frame()->snackBar());
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(30000));
        QCOMPARE(GlobalState::instance().currentCharacter(), std::string("10000046"));
        QCOMPARE(int(GlobalState::instance().level()), 72);
        const QString place = QDir::toNativeSeparators(path);
        QCOMPARE(shown.texts(SnackKind::error),
                 told.isEmpty() ? QStringList{}
                                : QStringList{told.arg(place, QDir::toNativeSeparators(backup))});
        // Written back at once: what the backup held is the preferences again.
        if (what == QLatin1String("missing"))
            QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(items));

        GlobalState::instance().setLevel(85);
        home.autosaveTick();
        home.autosaveTick();
        saveBuild(home.frame());
        const QStringList errors = shown.texts(SnackKind::error);
        if (failed.isEmpty()) {
            QVERIFY2(errors.size() == (told.isEmpty() ? 0 : 1), qPrintable(shown.summary()));
            QCOMPARE(shown.last().kind, SnackKind::saved);
            QCOMPARE(Preferences(path).textList(QStringLiteral("items"))->size(),
                     atBackup ? 11 : items.size() + 1);
            if (atBackup) QVERIFY(stays());
            Translator::instance().setLocale(QStringLiteral("en"));
            return;
        }
        // The first tick's, and the save's: no second one from the autosave.
        QVERIFY2(errors.size() == 3, qPrintable(shown.summary()));
        for (const QString& text : errors.mid(1))
            QVERIFY2(text.startsWith(failed.arg(place)), qPrintable(text));
        // A language chosen now would not be there at the next start: said as well.
        Translator::instance().setLocale(locale);
        QTRY_COMPARE(shown.texts(SnackKind::error).size(), 4);
        const QString language = shown.texts(SnackKind::error).last();
        QVERIFY2(language.startsWith(locale == QLatin1String("en")
                                         ? QStringLiteral("Error: Your choice of language could "
                                                          "not be saved: the preferences cannot")
                                         : failed),
                 qPrintable(language));
        QVERIFY(language.contains(place));
        QVERIFY(stays());

        // The player moves it away while the window runs, as they were asked to: the next
        // autosave writes the build with every saved build and the language of the backup.
        QVERIFY(what == QLatin1String("folder") ? QDir(path).removeRecursively()
                                                : QFile::remove(path));
        home.autosaveTick();
        QVERIFY2(shown.texts(SnackKind::error).size() == 4, qPrintable(shown.summary()));
        Preferences after(path);
        QVERIFY(!after.takeNotice().has_value());
        QCOMPARE(after.textList(QStringLiteral("items")), std::optional(items));
        QVERIFY(after.text(QStringLiteral("savedstate"))->contains(QStringLiteral("\"level\":85")));
        saveBuild(home.frame());
        QCOMPARE(shown.last().kind, SnackKind::saved);
        QCOMPARE(Preferences(path).textList(QStringLiteral("items"))->size(), items.size() + 1);
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    // A pass that stops leaves figures of an earlier build on the panels: the player is told once
    // for each new failure, not at every change.
    void failedPassIsShownOnce() {
        delays().autosaveStartMs = 3'600'000;
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        ShownBars shown(home.frame()->snackBar());
        home.start();
        QVERIFY(restored.wait(kStartMs));
        guitest::settle();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.summary()));
        GlobalState& gs = GlobalState::instance();
        gs.setEskillLv(16);  // only a state set by hand: no record or control carries it
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().kind, SnackKind::error);
        QVERIFY(shown.last().text.startsWith(QStringLiteral("Error: The calculation stopped")));
        // The window hears of each change in the turn after it (guitest::settle).
        gs.setLevel(90);  // the same failure
        guitest::settle();
        gs.setEskillLv(10);
        guitest::settle();
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        gs.setEskillLv(16);  // a new failure after a good pass
        QTRY_COMPARE(shown.size(), 2);
        QCOMPARE(shown.last().kind, SnackKind::error);
    }

    // The footer takes its place under the grid and the speed-dial button floats over it.
    void footerAndSpeedDialAreInstalled() {
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(kStartMs));
        QVERIFY(qobject_cast<FooterPanel*>(home.frame()->panel(MainFrame::Panel::footer)));
        QVERIFY(home.frame()->findChild<FloatingAction*>());
    }

    // The start as the program makes it, on the bundled catalogue, with a saved build of another
    // element than the remembered theme: the window paints its progress indicator before the
    // catalogue is read, then loads, restores and makes its panels in steps, painting and
    // answering in between (200 ms at most on an idle machine; here no turn of the event loop
    // may work 300 ms, nor last a second on the clock while it has a processor), and it ends on
    // the figures that a start in one go gives.
    void startPaintsAtOnceAndKeepsAnswering() {
        delays().autosaveStartMs = 3'600'000;
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        Json saved = exportdata();
        saved["character"] = "10000046";  // Hu Tao, pyro
        saved["weapon"] = "13501";
        saved["level"] = 90;
        saved["eskilllv"] = 10;
        QVERIFY(preferences()
                    .setText(QStringLiteral("savedstate"), QString::fromStdString(saved.dump()))
                    .isEmpty());
        clearCatalogue();
        BuffPool::clearForTest();
        resetProgramState();
        ThemeController::instance().selectTheme(5);  // hydro, remembered from an earlier run
        delays().themeFadeMs = 200;                  // none at the start's first theme
        const GlobalState& gs = GlobalState::instance();

        // A turn's work is the thread's CPU time; what it took on the clock is counted without
        // the time the thread waited for a processor, which only a busy machine makes long.
        double longestWork = 0, longestWait = 0;
        double lastWork = threadCpuMs();
        ThreadClock clock;
        QTimer watchdog;  // once a turn
        watchdog.setInterval(0);
        connect(&watchdog, &QTimer::timeout, [&] {
            const double now = threadCpuMs();
            longestWork = std::max(longestWork, now - lastWork);
            longestWait = std::max(longestWait, clock.restart());
            lastWork = now;
        });
        watchdog.start();

        std::unique_ptr<HomePage> home;
        bool indicatorFirst = false, indicatorPainted = false, readyPainted = false;
        std::vector<std::unique_ptr<FirstPaint>> spies;
        bool restoredSeen = false;
        QTimer::singleShot(0, [&] {  // as the program does it, in one turn of the loop
            home = std::make_unique<HomePage>(QStringLiteral(VEXMORA_SOURCE_DIR));
            MainFrame* frame = home->frame();
            spies.push_back(std::make_unique<FirstPaint>(frame->loadingIndicator(), [&, frame] {
                indicatorPainted = true;
                indicatorFirst = !gs.characterLoaded() && !frame->isLoaded();
            }));
            spies.push_back(std::make_unique<FirstPaint>(
                frame->findChild<QWidget*>(QStringLiteral("readyPage")),
                [&] { readyPainted = true; }));
            connect(home.get(), &HomePage::restored, [&] { restoredSeen = true; });
            frame->resize(1600, 1000);
            frame->show();
            home->start();
        });
        QTRY_VERIFY_WITH_TIMEOUT(restoredSeen && readyPainted, 30000);
        guitest::settle();
        QTest::qWait(50);  // what the first picture of the panels leaves for the next turns
        watchdog.stop();

        QVERIFY(indicatorPainted);
        QVERIFY(indicatorFirst);
        QVERIFY(home->frame()->isLoaded());
        QVERIFY(qobject_cast<AttributePanel*>(home->frame()->panel(MainFrame::Panel::attribute)));
        QVERIFY2(longestWork < 300, qPrintable(QStringLiteral("a turn worked %1 ms").arg(longestWork)));
        QVERIFY2(longestWait < 1000, qPrintable(QStringLiteral("a turn took %1 ms").arg(longestWait)));

        QCOMPARE(gs.currentCharacter(), std::string("10000046"));
        QCOMPARE(ThemeController::instance().themeId(), 4);
        QVERIFY(home->frame()->findChildren<ThemeFade*>().isEmpty());
        const std::string record = exportdataText();
        const Results stepped = results();
        home.reset();
        clearCatalogue();
        BuffPool::clearForTest();
        resetProgramState();
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        QCOMPARE(restoreSavedState(preferences()).outcome, RestoreOutcome::applied);
        QCOMPARE(QString::fromStdString(exportdataText()), QString::fromStdString(record));
        QCOMPARE(QString::fromStdString(firstDifferentFigure(stepped, results())), QString());
    }
};

QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
