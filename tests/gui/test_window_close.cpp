// Closing the main window ends the program, whatever is open at that moment, and saves the
// window's place and the build on the way out. Each case runs the program's own event loop
// (QCoreApplication::exec) as main() does, after a player's steps: the speed-dial menu opened
// and closed with Escape, a click on the app bar, sweeps of the Normal Attack slider (the last
// one still held) and a drop-down list left open.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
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
#include "support/thread_clock.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/window_placement.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
// A close that ends the program takes well under this; the watchdog ends a loop that would run
// on.
constexpr int kBoundMs = 5000;
constexpr int kWatchdogMs = 15000;
constexpr int kWatchdogExit = 99;

// A private X display (Xvfb on a free display number) with a client that finds a program's
// window and asks it to close as a window manager does: WM_DELETE_WINDOW, sent to the window.
class PrivateDisplay {
  public:
    ~PrivateDisplay() {
        if (connection_) xcb_disconnect(connection_);
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
    }
    // Empty when the display is up, else why not.
    QString start() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed (scripts/setup installs it)");
        // The server writes its display number on this channel once it takes clients.
        server_.start(
            xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(30000))
            number += server_.readAllStandardOutput();
        if (!number.contains('\n')) return QStringLiteral("Xvfb did not start");
        name_ = ':' + QString::fromLatin1(number.trimmed());
        connection_ = xcb_connect(name_.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(connection_))
            return QStringLiteral("no connection to ") + name_;
        return {};
    }
    const QString& name() const { return name_; }

    // The mapped top-level window of the process `pid`, when it has one.
    std::optional<xcb_window_t> windowOf(qint64 pid) {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr);
        if (!tree) return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!mapped) continue;
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            if (property && xcb_get_property_value_length(property) == 4) {
                std::uint32_t owner = 0;
                std::memcpy(&owner, xcb_get_property_value(property), 4);
                if (owner == pid) found = children[i];
            }
            std::free(property);
        }
        std::free(tree);
        return found;
    }

    // The hidden leader of the window's group, which carries the program's title too.
    std::optional<xcb_window_t> leaderOf(xcb_window_t window) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atom("WM_CLIENT_LEADER"), XCB_ATOM_WINDOW, 0,
                             1),
            nullptr);
        std::optional<xcb_window_t> leader;
        if (property && xcb_get_property_value_length(property) == 4) {
            xcb_window_t id = 0;
            std::memcpy(&id, xcb_get_property_value(property), 4);
            leader = id;
        }
        std::free(property);
        return leader;
    }

    void askToClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

  private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }
    QProcess server_;
    QString name_;
    xcb_connection_t* connection_ = nullptr;
};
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

    // Every close request the window receives leaves a line that says what became of it,
    // whichever way it comes: through the window's QWindow as the window system delivers it
    // (QWindow::close() takes that path), as a close event sent to that QWindow, or through
    // QWidget::close(). The first saves once and ends the loop; later ones change nothing (the
    // player presses the close button again while the first is on its way).
    void eachCloseRequestLeavesALogLine_data() {
        QTest::addColumn<QString>("requests");  // one letter a request: w, e or c as above
        QTest::addColumn<bool>("inLoop");
        QTest::addColumn<QStringList>("outcomes");
        const QString ends =
            QStringLiteral("the program ends once the window's place and the build are saved");
        const QString already = QStringLiteral("the program is already ending; nothing more to do");
        QTest::newRow("the window system's") << QStringLiteral("w") << true << QStringList{ends};
        QTest::newRow("a close event") << QStringLiteral("e") << true << QStringList{ends};
        QTest::newRow("close()") << QStringLiteral("c") << true << QStringList{ends};
        QTest::newRow("three in a row")
            << QStringLiteral("wec") << true << QStringList{ends, already, already};
        QTest::newRow("no event loop running")
            << QStringLiteral("ww") << false
            << QStringList{QStringLiteral("the window is hidden and its place and the build "
                                          "saved; no event loop runs, so nothing ends"),
                           already};
    }
    void eachCloseRequestLeavesALogLine() {
        QFETCH(QString, requests);
        QFETCH(bool, inLoop);
        QFETCH(QStringList, outcomes);
        useEmptyPreferencesIn(dir_);
        QStringList lines;
        logger().setSink([&lines](std::string_view line) {
            const QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
            const QString prefix = QStringLiteral("close request to the main window: ");
            if (const qsizetype at = text.indexOf(prefix); at >= 0)
                lines << text.mid(at + prefix.size());
        });
        QWidget window;
        int saves = 0;
        int accepted = 0;
        showWithRememberedGeometry(&window);
        endProgramOnClose(&window, [&saves] { ++saves; });
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto send = [&window, &accepted, requests] {
            for (const QChar how : requests) {
                if (how == QLatin1Char('w')) {
                    accepted += window.windowHandle()->close() ? 1 : 0;
                } else if (how == QLatin1Char('e')) {
                    QCloseEvent close;
                    QCoreApplication::sendEvent(window.windowHandle(), &close);
                    accepted += close.isAccepted() ? 1 : 0;
                } else {
                    accepted += window.close() ? 1 : 0;
                }
            }
        };
        if (inLoop) {
            QTimer::singleShot(0, &window, send);
            QTimer watchdog;
            connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kWatchdogExit); });
            watchdog.start(kWatchdogMs);
            QCOMPARE(QCoreApplication::exec(), 0);
            watchdog.stop();
        } else {
            send();
        }
        logger().setSink([](std::string_view) {});
        QCOMPARE(lines, outcomes);
        QCOMPARE(accepted, requests.size());
        QCOMPARE(saves, 1);
        QVERIFY(!window.isVisible());
        QVERIFY(savedPlacement(preferences()));
    }

    // The program itself, on a display without a window manager, idle after its start: a close
    // request ends the process right after the last write of the place and the build (the store
    // file's time), and the log says what became of the request. Whatever runs after that write
    // (taking apart thousands of widgets and the application, waiting on Qt's threads) only
    // keeps the process alive, seconds on a busy machine.
    void theProcessEndsRightAfterItsLastWrite() {
        PrivateDisplay display;
        const QString down = display.start();
        QVERIFY2(down.isEmpty(), qPrintable(down));
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString config = scratch.filePath(QStringLiteral("config"));
        const QString installation = scratch.filePath(QStringLiteral("installation.ini"));
        QFile empty(installation);
        QVERIFY(empty.open(QIODevice::WriteOnly));  // no outside service: nothing is sent
        empty.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.name());
        env.insert(QStringLiteral("HOME"), scratch.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("VEXMORA_CONFIG"), installation);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VEXMORA_EXE), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        QByteArray log;
        const auto readLog = [&] {
            log += program.readAllStandardError();
            return log;
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            readLog().contains("the start is over") || program.state() == QProcess::NotRunning,
            120000);
        QVERIFY2(program.state() == QProcess::Running, log.right(2000).constData());
        std::optional<xcb_window_t> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = display.windowOf(program.processId())).has_value(),
                                 10000);

        // A close request that misses the main window for another window of the program (a
        // search by title finds the leader of its windows too) leaves a trace, and the program
        // goes on.
        const std::optional<xcb_window_t> leader = display.leaderOf(*window);
        QVERIFY(leader && *leader != *window);
        display.askToClose(*leader);
        QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("which is not the program's main window: the "
                                                    "program goes on"),
                                 10000);
        QVERIFY(program.state() == QProcess::Running);

        const QDateTime asked = QDateTime::currentDateTimeUtc();
        display.askToClose(*window);
        QVERIFY2(program.waitForFinished(20000), "the program ran on after its window was closed");
        const QDateTime ended = QDateTime::currentDateTimeUtc();
        readLog();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(log.count("close request to the main window: "), 1);
        QVERIFY(
            log.contains("close request to the main window: the program ends once the "
                         "window's place and the build are saved"));
        QVERIFY(log.trimmed().endsWith("the program ends"));

        // The place and the build of the first start (the default character) were written at
        // the close, the build last.
        const QString store = config + QStringLiteral("/Vexmora/vexmora.ini");
        Preferences written(store);
        QVERIFY(savedPlacement(written));
        const std::optional<QString> build = written.text(QStringLiteral("savedstate"));
        QVERIFY(build && build->startsWith(QLatin1Char('{')));
        QVERIFY(build->contains(QLatin1String("\"character\":\"10000037\"")));
        const QDateTime lastWrite = QFileInfo(store).lastModified().toUTC();
        // (A file's time is taken from a coarse clock, a few milliseconds behind.)
        QVERIFY(lastWrite >= asked.addMSecs(-50));
        const qint64 afterWrite = lastWrite.msecsTo(ended);
        QVERIFY2(afterWrite < qint64(500 * kBuildSlowdown),
                 qPrintable(QString::number(afterWrite) + " ms after the last write"));
    }
};

QTEST_MAIN(TestWindowClose)
#include "test_window_close.moc"
