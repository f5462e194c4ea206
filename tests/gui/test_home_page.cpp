// The home page: progress until loaded, the restore, and the autosave that never runs before it.
#include <QTemporaryDir>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/buff.h"
#include "characters/character_manager.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "support/state_reset.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "weapons/weapon_manager.h"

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
        CharacterManager::resetForTesting();
        WeaponManager::resetForTesting();
        ArtifactManager::resetForTesting();
        BuffPool::clearForTest();
        resetProgramState();
        delays() = Delays::shortened();
        installPreferences(std::make_unique<Preferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        preferences().remove(QStringLiteral("savedstate"));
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

    // The footer takes its place under the grid and the speed-dial button floats over it.
    void footerAndSpeedDialAreInstalled() {
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        QVERIFY(qobject_cast<FooterPanel*>(home.frame()->panel(MainFrame::Panel::footer)));
        QVERIFY(home.frame()->findChild<FloatingAction*>());
    }
};

QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
