#include "gui/window_geometry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "utils/preferences.h"
#include "utils/window_placement.h"

namespace {
// The window manager's frame is known only once the window is on the screen (and then not at
// once: the manager reports it in its own time). Until then the window was placed as if it had
// none; as soon as the frame shows up, the window is placed again with it, so that its title bar
// is not left above the screen. Gives up after a few seconds (no window manager, no frame).
void placeAgainOnceFramed(QWidget* window, const QRect& available,
                          const std::optional<WindowPlacement>& saved) {
    constexpr int kIntervalMs = 50;
    constexpr int kTries = 60;
    auto* timer = new QTimer(window);
    timer->setInterval(kIntervalMs);
    QObject::connect(
        timer, &QTimer::timeout, window, [window, timer, available, saved, tries = 0]() mutable {
            if (++tries > kTries || window->isMaximized() || window->isFullScreen()) {
                timer->deleteLater();
                return;
            }
            const QRect inner = window->geometry();
            const QRect outer = window->frameGeometry();
            if (!window->isVisible() || outer == inner) return;
            timer->stop();
            timer->deleteLater();
            const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
            const WindowPlacement placement = initialPlacement(available, saved, frame);
            if (placement.maximized) {
                window->setGeometry(placement.geometry);
                window->showMaximized();
            } else if (placement.geometry != inner) {
                window->setGeometry(placement.geometry);
            }
        });
    timer->start();
}
}  // namespace

void showWithRememberedGeometry(QWidget* window) {
    const std::optional<WindowPlacement> saved = savedPlacement(preferences());
    QScreen* screen = saved ? QGuiApplication::screenAt(saved->geometry.center()) : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kWideLayoutSize);
    const WindowPlacement placement = initialPlacement(available, saved);
    window->setGeometry(placement.geometry);
    // Without a window manager nothing maximises the window: the geometry above already fills
    // the area then.
    if (placement.maximized) {
        window->showMaximized();
    } else {
        window->show();
        placeAgainOnceFramed(window, available, saved);
    }
}

WindowPlacement windowPlacement(const QWidget* window) {
    return {window->normalGeometry(), window->isMaximized()};
}
