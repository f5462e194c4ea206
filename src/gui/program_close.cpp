#include "gui/program_close.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gui/window_geometry.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/store_turns.h"
#include "utils/window_placement.h"

#ifdef VEXMORA_XCB
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#endif

namespace {
// Popups closed one after another before giving up on one that reopens itself.
constexpr int kMaxPopups = 16;

// Nothing of the program stays on the screen while its place and build are written (a write
// may wait for another instance of the program to finish its own).
void hideEveryWindow() {
    for (int i = 0; i < kMaxPopups; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) break;
        popup->close();
    }
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->hide();
}

void logRequest(const char* outcome) {
    logger().info(std::string("close request to the main window: ") + outcome);
}

#ifdef VEXMORA_XCB
// The close requests of the X window system as they arrive, before Qt looks for the window they
// name. One sent to a window of the program that shows nothing is otherwise passed over without
// a trace: the hidden leader of the program's windows carries the program's title, so a search by
// title finds it beside the main window. The main window's own are logged with their outcome.
class X11CloseRequests : public QAbstractNativeEventFilter {
  public:
    X11CloseRequests(const QWidget* window, xcb_connection_t* connection)
        : window_(window),
          protocols_(atom(connection, "WM_PROTOCOLS")),
          deleteWindow_(atom(connection, "WM_DELETE_WINDOW")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        if (protocols_ == XCB_ATOM_NONE || request->format != 32 || request->type != protocols_ ||
            request->data.data32[0] != deleteWindow_)
            return false;
        if (request->window == window_->internalWinId()) return false;
        logger().info("close request to X window 0x" +
                      QString::number(request->window, 16).toStdString() +
                      ", which is not the program's main window: the program goes on");
        return false;
    }

  private:
    static xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    const QWidget* window_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};
#endif

// Watches the whole application, so that it sees the request on the window's QWindow, where the
// window system delivers it, as well as on the widget (QWidget::close() on a widget that has no
// QWindow yet). Qt's widget layer, which comes after the QWindow, passes over a close request
// that arrives while it counts the widget as closing, without a trace: taken on the QWindow, no
// request depends on that state.
class CloseEndsProgram : public QObject {
  public:
    CloseEndsProgram(QWidget* window, std::function<void()> saveBuild)
        : QObject(window), window_(window), saveBuild_(std::move(saveBuild)) {
#ifdef VEXMORA_XCB
        // (The offscreen platform answers for X11 too, without a connection of its own.)
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb")) {
            x11Requests_ = std::make_unique<X11CloseRequests>(window, x11->connection());
            qApp->installNativeEventFilter(x11Requests_.get());
        }
#endif
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Close && type != QEvent::Show) return false;
        const bool onWindow =
            watched == window_ || (watched->isWindowType() && watched == window_->windowHandle());
        if (!onWindow) return false;
        if (type == QEvent::Show) {
            if (watched == window_) closing_ = false;
            return false;
        }
        // Taken here, so that nothing after this filter can refuse or drop it.
        event->accept();
        endProgram();
        return true;
    }

  private:
    void endProgram() {
        if (closing_) {
            logRequest("the program is already ending; nothing more to do");
            return;
        }
        closing_ = true;
        // exit() ends the loops running now, nested ones included; called with none running
        // it would end the next one at once.
        const bool loopRuns = QThread::currentThread()->loopLevel() > 0;
        logRequest(loopRuns ? "the program ends once the window's place and the build are saved"
                            : "the window is hidden and its place and the build saved; no event "
                              "loop runs, so nothing ends");
        const WindowPlacement place = windowPlacement(window_);
        hideEveryWindow();
        // Behind a write of the store that runs on another thread of the program (the start's
        // cut of the saved builds): with an event loop, the loop turns on until it has ended;
        // without one, this waits for it here.
        if (!loopRuns) storeturns::finish();
        storeturns::whenFree(this, [this, place, loopRuns] {
            savePlacement(preferences(), place);
            if (saveBuild_) saveBuild_();
            if (loopRuns) QCoreApplication::exit(0);
        });
    }

    QWidget* window_;
    std::function<void()> saveBuild_;
    bool closing_ = false;
#ifdef VEXMORA_XCB
    std::unique_ptr<X11CloseRequests> x11Requests_;  // removes itself when destroyed
#endif
};
}  // namespace

void endProgramOnClose(QWidget* window, std::function<void()> saveBuild) {
    qApp->installEventFilter(new CloseEndsProgram(window, std::move(saveBuild)));
}

int endProcess(int code) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard && clipboard->ownsClipboard()) {
        logger().info("the program ends once its clipboard content is handed over");
        return code;
    }
    logger().info("the program ends");
    std::fflush(nullptr);
    std::_Exit(code);
}
