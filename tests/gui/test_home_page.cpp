// The home page: progress until loaded, the restore, and the autosave that never runs before it.
#include <QTemporaryDir>
#include <QtTest>

#include "calculator/buff.h"
#include "calculator/build_inputs.h"
#include "calculator/character_choice.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "gui/snack_bar.h"
#include "support/catalogue_folder.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "variables/switches.h"

class TestHomePage : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        // No outside service is configured: nothing is sent anywhere.
        installInstallationSettings(InstallationSettings(dir_.filePath(QStringLiteral("none.ini"))));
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
        QVERIFY(restored.wait(5000));
        QTRY_VERIFY(home.frame()->isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(preferences().contains(QStringLiteral("savedstate")), 3000);
        QCOMPARE(preferences().text(QStringLiteral("savedstate")),
                 std::optional<QString>(QString::fromStdString(exportdataText())));

        // Periodically: a change shows up in the next tick.
        GlobalState::instance().setLevel(90);
        QTRY_VERIFY_WITH_TIMEOUT(preferences().text(QStringLiteral("savedstate"))->contains("\"level\":90"), 3000);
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
        QVERIFY(restored.wait(5000));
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
        next.start();
        QVERIFY(again.wait(5000));
        QCOMPARE(GlobalState::instance().level(), GlobalState::Int{61});
        QCOMPARE(QString::fromStdString(exportdataText()), QString::fromStdString(quitWith));
        QVERIFY(!preferences().contains(QStringLiteral("savedstate.rejected")));
        QVERIFY(!next.frame()->snackBar()->isShowing());
    }

    // An autosave that cannot write is logged once and shown once, however often it fails; after
    // a write that succeeds, a new failure is shown again.
    void failingAutosaveIsShownOnce() {
        delays().autosaveStartMs = 3'600'000;  // only the ticks below
        std::vector<std::string> lines;
        logger().setSink([&](std::string_view l) { lines.emplace_back(l); });
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(5000));
        SnackBar* bar = home.frame()->snackBar();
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
        QVERIFY(bar->isShowing());
        QCOMPARE(bar->kind(), SnackKind::error);
        QVERIFY(bar->text().startsWith(QStringLiteral("Error: Your build could not be saved: ")));
        bar->hideCurrent();
        for (int level : {71, 72}) {
            GlobalState::instance().setLevel(level);
            home.autosaveTick();
        }
        QVERIFY(!bar->isShowing());
        QCOMPARE(failures(), 1);

        failing = false;
        home.autosaveTick();
        QVERIFY(Preferences(preferences().filePath())
                    .text(QStringLiteral("savedstate"))
                    ->contains("\"level\":72"));
        failing = true;
        GlobalState::instance().setLevel(73);
        home.autosaveTick();
        QVERIFY(bar->isShowing());
        QCOMPARE(failures(), 2);
        preferences().setWriteHookForTesting({});
        logger().setSink([](std::string_view) {});
    }

    // A saved build that the restore refuses is kept aside, and the player is told where, once.
    void rejectedRestoreSaysWhereTheBuildIsKept() {
        Json record = exportdata();
        record["level"] = 95;
        const QString text = QString::fromStdString(record.dump());
        QVERIFY(preferences().setText(QStringLiteral("savedstate"), text).isEmpty());
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.frame()->resize(1200, 800);
        home.frame()->show();
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(5000));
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

    // A pass that stops leaves figures of an earlier build on the panels: the player is told once
    // for each new failure, not at every change.
    void failedPassIsShownOnce() {
        delays().autosaveStartMs = 3'600'000;
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(5000));
        SnackBar* bar = home.frame()->snackBar();
        QTest::qWait(10);
        QVERIFY(!bar->isShowing());
        GlobalState& gs = GlobalState::instance();
        gs.setEskillLv(16);  // only a state set by hand: no record or control carries it
        QTRY_VERIFY(bar->isShowing());
        QCOMPARE(bar->kind(), SnackKind::error);
        QVERIFY(bar->text().startsWith(QStringLiteral("Error: The calculation stopped")));
        bar->hideCurrent();
        gs.setLevel(90);  // the same failure
        QTest::qWait(20);
        QVERIFY(!bar->isShowing());
        gs.setEskillLv(10);
        QTest::qWait(20);
        QVERIFY(!bar->isShowing());
        gs.setEskillLv(16);  // a new failure after a good pass
        QTRY_VERIFY(bar->isShowing());
    }

    // The footer takes its place under the grid and the speed-dial button floats over it.
    void footerAndSpeedDialAreInstalled() {
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QVERIFY(qobject_cast<FooterPanel*>(home.frame()->panel(MainFrame::Panel::footer)));
        QVERIFY(home.frame()->findChild<FloatingAction*>());
    }
};

QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
