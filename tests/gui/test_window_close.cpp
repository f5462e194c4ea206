// Closing the main window ends the program, whatever is open at that moment, and saves the
// window's place and the build on the way out. Each case runs the program's own event loop
// (QCoreApplication::exec) as main() does, after a player's steps: the speed-dial menu opened
// and closed with Escape, a click on the app bar, sweeps of the Normal Attack slider (the last
// one still held) and a drop-down list left open.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "calculator/buff.h"
#include "components/floating_action.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "gui/overlay_host.h"
#include "gui/program_close.h"
#include "gui/real_slider.h"
#include "gui/window_geometry.h"
#include "support/catalogue_folder.h"
#include "support/gui_fixture.h"
#include "support/pointer_drag.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/window_placement.h"

namespace {
// A close that ends the program takes well under this; the watchdog ends a loop that would run
// on.
constexpr int kBoundMs = 5000;
constexpr int kWatchdogMs = 15000;
constexpr int kWatchdogExit = 99;
}  // namespace

class TestWindowClose : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        installInstallationSettings(
            InstallationSettings(dir_.filePath(QStringLiteral("none.ini"))));
        QVERIFY(guitest::loadTranslationsAndTheme());
    }
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }

    void closeEndsTheProgram_data() {
        QTest::addColumn<QString>("also");
        QTest::newRow("the steps alone") << QString();
        // Qt's quit on the last window closed waits for every other visible window.
        QTest::newRow("another window open") << QStringLiteral("window");
        // ... and is posted: a window shown before it arrives (a tool tip a moment late)
        // cancels it.
        QTest::newRow("a tool tip shown after the close") << QStringLiteral("tip");
        QTest::newRow("an event loop inside the program's") << QStringLiteral("nested");
    }
    void closeEndsTheProgram() {
        QFETCH(QString, also);
        clearCatalogue();
        BuffPool::clearForTest();
        resetProgramState();
        delays() = Delays::shortened();
        // No autosave tick before the close: what "savedstate" holds afterwards, the close wrote.
        delays().autosaveStartMs = 3'600'000;
        useEmptyPreferencesIn(dir_);
        const QString path = dir_.filePath(QStringLiteral("prefs.ini"));

        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        MainFrame* frame = home.frame();
        // As main() does: the offscreen screen is smaller than the wide layout, so the window
        // opens maximised.
        showWithRememberedGeometry(frame);
        endProgramOnClose(frame, [&home] { home.saveBuildAtQuit(); });
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(10000));
        QTRY_VERIFY(frame->isLoaded());
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        guitest::settle();
        QVERIFY(frame->isMaximized());

        // The speed-dial menu, opened and closed with Escape.
        auto* dial = frame->findChild<FloatingAction*>(QStringLiteral("floatingActionButton"));
        QVERIFY(dial);
        QTest::mouseClick(dial, Qt::LeftButton);
        QTRY_COMPARE(frame->overlays()->count(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(frame->overlays()->count(), 0);
        guitest::settle();

        // A click on the app bar, where no control is.
        QWidget* appBar = frame->findChild<QWidget*>(QStringLiteral("appBar"));
        QVERIFY(appBar);
        QTest::mouseClick(appBar, Qt::LeftButton, {},
                          QPoint(appBar->width() / 3, appBar->height() / 2));

        // Fifteen sweeps of the Normal Attack slider, each a drag from end to end; the last one
        // is still held when the close comes.
        auto* slider = frame->findChild<RealSlider*>(QStringLiteral("natkLvSlider"));
        QVERIFY(slider);
        const int y = slider->height() / 2;
        for (int sweep = 0; sweep < 15; ++sweep) {
            const QPoint left(4, y);
            const QPoint right(slider->width() - 4, y);
            const QPoint from = sweep % 2 ? right : left;
            const QPoint to = sweep % 2 ? left : right;
            drag(slider, from, line(QPoint(0, 0), to - from, 12), sweep < 14);
            guitest::settle(1);
        }
        QVERIFY(slider->isSliderDown());
        // The sweeps changed the build: the last one ended at the right end.
        QCOMPARE(GlobalState::instance().natkLv(), 15);

        // A drop-down list left open.
        QComboBox* dropDown = nullptr;
        for (QComboBox* box : frame->findChildren<QComboBox*>())
            if (box->isVisible() && box->isEnabled()) dropDown = box;
        QVERIFY(dropDown);
        dropDown->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());

        QLabel other(QStringLiteral("another window"));
        if (also == QLatin1String("window")) {
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
        }

        const std::string build = exportdataText();
        const WindowPlacement place = windowPlacement(frame);
        // What the window manager sends when its close button is pressed: a close event for the
        // window.
        const auto closeRequest = [frame, also] {
            QCloseEvent close;
            QCoreApplication::sendEvent(frame->windowHandle(), &close);
            if (also == QLatin1String("tip"))
                QToolTip::showText(QPoint(10, 10), QStringLiteral("More functions"));
        };
        bool nestedReturned = false;
        if (also == QLatin1String("nested")) {
            QTimer::singleShot(0, frame, [&] {
                QTimer::singleShot(0, frame, closeRequest);
                QEventLoop nested;
                nested.exec();
                nestedReturned = true;
            });
        } else {
            QTimer::singleShot(0, frame, closeRequest);
        }
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kWatchdogExit); });
        watchdog.start(kWatchdogMs);
        QElapsedTimer clock;
        clock.start();
        const int code = QCoreApplication::exec();
        const qint64 took = clock.elapsed();
        watchdog.stop();

        QVERIFY2(code != kWatchdogExit, "the program ran on after its window was closed");
        QCOMPARE(code, 0);
        QVERIFY2(took < kBoundMs, qPrintable(QString::number(took) + " ms"));
        if (also == QLatin1String("nested")) QVERIFY(nestedReturned);
        QVERIFY(!frame->isVisible());
        // (A tool tip shown after the close goes with the process.)
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible() || window->windowType() == Qt::ToolTip,
                     window->metaObject()->className());

        // The place and the build were written on the way out, before the loop ended.
        Preferences written(path);
        QCOMPARE(savedPlacement(written), std::optional(place));
        QCOMPARE(written.text(QStringLiteral("savedstate")),
                 std::optional(QString::fromStdString(build)));
        QVERIFY(build.find("\"normalatklv\":15") != std::string::npos);
    }

    // A second close request while the first is on its way (the player presses the close button
    // again) saves nothing twice and still ends the program once.
    void aSecondCloseRequestChangesNothing() {
        useEmptyPreferencesIn(dir_);
        QWidget window;
        int saves = 0;
        int accepted = 0;
        showWithRememberedGeometry(&window);
        endProgramOnClose(&window, [&saves] { ++saves; });
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTimer::singleShot(0, &window, [&window, &accepted] {
            for (int i = 0; i < 3; ++i) {
                QCloseEvent close;
                QCoreApplication::sendEvent(window.windowHandle(), &close);
                accepted += close.isAccepted() ? 1 : 0;
            }
        });
        QTimer watchdog;
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kWatchdogExit); });
        watchdog.start(kWatchdogMs);
        QCOMPARE(QCoreApplication::exec(), 0);
        watchdog.stop();
        QCOMPARE(accepted, 3);
        QCOMPARE(saves, 1);
        QVERIFY(savedPlacement(preferences()));
    }
};

QTEST_MAIN(TestWindowClose)
#include "test_window_close.moc"
