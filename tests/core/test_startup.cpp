// The start of the build: the ordered catalogue load and the restore of the last run's build.
#include <QTemporaryDir>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/buff.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "support/catalogue_folder.h"
#include "support/state_reset.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/startup.h"
#include "utils/theme_switcher.h"
#include "weapons/weapon_manager.h"

// Test object for the startup sequence. dir_ holds the preferences file, prefs_ reads and writes
// it, and themes_ records each theme id handed to the theme switcher. Every test calls freshStart
// first, so tests do not depend on their order.
class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<Preferences> prefs_;
    // Filled by the switcher installed in initTestCase and emptied by freshStart, so a test sees
    // only the theme changes it caused.
    std::vector<int> themes_;

    // Empties the catalogue, the buff pool and the program state, then opens the preferences file
    // again and removes both saved-state keys, so no build stored by an earlier test is restored.
    void freshStart() {
        clearCatalogue();
        BuffPool::clearForTest();
        resetProgramState();
        themes_.clear();
        prefs_ = std::make_unique<Preferences>(dir_.filePath(QStringLiteral("prefs.ini")));
        prefs_->remove(QStringLiteral("savedstate"));
        prefs_->remove(QStringLiteral("savedstate.rejected"));
    }

private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        // The switcher captures this, so cleanupTestCase installs an empty one before the object
        // goes away.
        setThemeSwitcher([this](int id) { themes_.push_back(id); });
    }
    void cleanupTestCase() {
        // The engine, switcher and sink are process-wide and outlive the test object, so each is
        // replaced with an empty one here.
        GlobalState::instance().setEngine({});
        setThemeSwitcher({});
        logger().setSink({});
    }

    // A listener records the three loaded flags each time the global state notifies. Five
    // notifications are expected: one with no flag set, one as each flag turns true in the order
    // character, weapon, artifact, and a last one with all three set.
    void flagsTurnTrueInOrder() {
        freshStart();
        GlobalState& gs = GlobalState::instance();
        std::vector<std::string> seen;
        int engineRuns = 0;
        gs.setEngine([&] { ++engineRuns; });
        const auto id = gs.addListener([&] {
            seen.push_back(std::string(gs.characterLoaded() ? "C" : "c") + (gs.weaponLoaded() ? "W" : "w") +
                           (gs.artifactLoaded() ? "A" : "a"));
        });
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        // The listener and engine capture locals of this function by reference, so they are
        // removed before the function returns.
        gs.removeListener(id);
        gs.setEngine({});
        const std::vector<std::string> expected{"cwa", "Cwa", "CWa", "CWA", "CWA"};
        QCOMPARE(seen, expected);
        QCOMPARE(engineRuns, 2);  // the third flag, then the buff pool
        QVERIFY(!BuffPool::pool().empty());
    }

    // The weapon and artifact-set records are read after the lists, a few each turn of the
    // event loop, so that the window keeps answering: one turn reads some, not all.
    void recordReadsAreSpreadOverTurns() {
        freshStart();
        // Sums the weapon and artifact-set records still waiting to be read.
        const auto pending = [] {
            return WeaponManager::pendingRecordLoads() + ArtifactManager::pendingRecordLoads();
        };
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        const int queued = pending();
        // Right after initData more than 200 records are still queued.
        QVERIFY(queued > 200);
        QCoreApplication::processEvents();
        // After one event-loop turn the queue is shorter but not yet empty.
        QVERIFY2(pending() > 0 && pending() < queued,
                 qPrintable(QStringLiteral("%1 of %2 left").arg(pending()).arg(queued)));
        // Polls while processing events, for up to 30 seconds, until both queues are drained; then
        // one weapon and one artifact set are checked as loaded.
        QTRY_COMPARE_WITH_TIMEOUT(pending(), 0, 30000);
        QVERIFY(WeaponManager::getWeapon("11509")->loaded);
        QVERIFY(ArtifactManager::getArtifact("blizzard")->loaded);
    }

    void absentOrForeignTextGivesTheDefaultBuild_data() {
        QTest::addColumn<QString>("saved");  // "-" leaves the preference absent
        QTest::newRow("absent") << "-";
        // Neither "999" nor "hello" is a build record, so both fall back like the absent case.
        QTest::newRow("999") << "999";
        QTest::newRow("not a record") << "hello";
    }
    void absentOrForeignTextGivesTheDefaultBuild() {
        QFETCH(QString, saved);
        freshStart();
        // The engine is installed so that the restore runs a pass and results() holds totals to
        // check.
        installEngine();
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        if (saved != "-") prefs_->setText(QStringLiteral("savedstate"), saved);
        QCOMPARE(restoreSavedState(*prefs_).outcome, RestoreOutcome::defaulted);
        const GlobalState& gs = GlobalState::instance();
        // The default character is set both in the global state and in the switches.
        QCOMPARE(gs.currentCharacter(), std::string("10000037"));
        QCOMPARE(switches().currentcharacter, std::string("10000037"));
        QCOMPARE(gs.weaponSelect(), std::string("15502"));
        QVERIFY(CharacterManager::getCharacter("10000037")->loaded);
        QVERIFY(lastPassStatus().ok);
        QVERIFY(results().totalatk > 0);
        // The weapon preset ran: no party EM of a Key of Khaj-Nisut that nobody wears.
        QVERIFY(!switches().khajOn);
        QCOMPARE(results().totalem, Int(0));
        QVERIFY(themes_.empty());  // the fallback theme stays until a character is chosen
    }

    void savedBuildOfAnotherCharacterComesBack() {
        freshStart();
        installEngine();
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        // Starts from the export of the current build, so every field is present, and changes only
        // four of them.
        Json rec = exportdata();
        rec["character"] = "10000046";  // Hu Tao, pyro
        rec["weapon"] = "13501";
        rec["level"] = 90;
        rec["eskilllv"] = 10;
        prefs_->setText(QStringLiteral("savedstate"), QString::fromStdString(rec.dump()));
        QCOMPARE(restoreSavedState(*prefs_).outcome, RestoreOutcome::applied);
        const GlobalState& gs = GlobalState::instance();
        QCOMPARE(gs.currentCharacter(), std::string("10000046"));
        QCOMPARE(gs.weaponSelect(), std::string("13501"));
        QCOMPARE(gs.level(), Int(90));
        QCOMPARE(gs.eskillLv(), Int(10));
        // Restoring a character causes exactly one theme switch.
        QCOMPARE(themes_, std::vector<int>{4});
        QVERIFY(lastPassStatus().ok);
        QVERIFY(results().totalatk > 0);
        QVERIFY(results().totalhp > 0);
    }

    void rejectedBuildIsKeptAside() {
        freshStart();
        installEngine();
        initData(QStringLiteral(VEXMORA_SOURCE_DIR));
        Json rec = exportdata();
        rec["character"] = "10000046";
        // A level of 95 makes the restore reject the record, and the reason names the "level"
        // field first.
        rec["level"] = 95;
        const QString text = QString::fromStdString(rec.dump());
        prefs_->setText(QStringLiteral("savedstate"), text);
        const RestoreResult restore = restoreSavedState(*prefs_);
        QCOMPARE(restore.outcome, RestoreOutcome::rejected);
        QVERIFY(QString::fromStdString(restore.reason).startsWith("\"level\""));
        // An empty keepError means the rejected text was copied aside without error.
        QVERIFY(restore.keepError.isEmpty());
        QCOMPARE(prefs_->text(QStringLiteral("savedstate.rejected")), std::optional<QString>(text));
        // The rejected text is kept in savedstate.rejected, and savedstate itself still holds it
        // untouched.
        QCOMPARE(prefs_->text(QStringLiteral("savedstate")), std::optional<QString>(text));
        const GlobalState& gs = GlobalState::instance();
        // The default build is applied in place of the rejected one.
        QCOMPARE(gs.currentCharacter(), std::string("10000037"));
        QCOMPARE(gs.weaponSelect(), std::string("15502"));
        QVERIFY(results().totalatk > 0);

        autosave(*prefs_);  // the autosave may now write: the rejected text is kept aside
        QCOMPARE(prefs_->text(QStringLiteral("savedstate.rejected")), std::optional<QString>(text));
        // The autosave replaces savedstate with the current export, while the rejected copy
        // survives.
        QCOMPARE(prefs_->text(QStringLiteral("savedstate")),
                 std::optional<QString>(QString::fromStdString(exportdataText())));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
