#include "gui/program_close.h"

#include <QApplication>
#include <QCloseEvent>
#include <QThread>
#include <QWidget>

#include "gui/window_geometry.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/window_placement.h"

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

class CloseEndsProgram : public QObject {
  public:
    CloseEndsProgram(QWidget* window, std::function<void()> saveBuild)
        : QObject(window), window_(window), saveBuild_(std::move(saveBuild)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Show) closing_ = false;
        if (event->type() != QEvent::Close) return false;
        // Taken here, so that nothing after this filter can refuse it.
        event->accept();
        if (closing_) return true;
        closing_ = true;
        const WindowPlacement place = windowPlacement(window_);
        hideEveryWindow();
        savePlacement(preferences(), place);
        if (saveBuild_) saveBuild_();
        // exit() ends the loops running now, nested ones included; called with none running
        // it would end the next one at once.
        if (QThread::currentThread()->loopLevel() > 0) {
            logger().info("the window was closed; the program ends");
            QCoreApplication::exit(0);
        }
        return true;
    }

  private:
    QWidget* window_;
    std::function<void()> saveBuild_;
    bool closing_ = false;
};
}  // namespace

void endProgramOnClose(QWidget* window, std::function<void()> saveBuild) {
    window->installEventFilter(new CloseEndsProgram(window, std::move(saveBuild)));
}
