#include "gui/window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "utils/preferences.h"
#include "utils/window_placement.h"

namespace {
class SaveOnClose : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) saveWindowGeometry(static_cast<QWidget*>(watched));
        return false;
    }
};
}  // namespace

void showWithRememberedGeometry(QWidget* window) {
    const std::optional<WindowPlacement> saved = savedPlacement(preferences());
    QScreen* screen = saved ? QGuiApplication::screenAt(saved->geometry.center()) : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kWideLayoutSize);
    const WindowPlacement placement = initialPlacement(available, saved);
    window->setGeometry(placement.geometry);
    window->installEventFilter(new SaveOnClose(window));
    // Without a window manager nothing maximises the window: the geometry above already fills
    // the area then.
    if (placement.maximized)
        window->showMaximized();
    else
        window->show();
}

void saveWindowGeometry(const QWidget* window) {
    savePlacement(preferences(), {window->normalGeometry(), window->isMaximized()});
}
