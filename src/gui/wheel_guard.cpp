#include "gui/wheel_guard.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace {
class WheelGuard : public QObject {
public:
    static WheelGuard& instance() {
        static WheelGuard* guard = new WheelGuard;  // lives for the whole process
        return *guard;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->hasFocus()) return false;
        QWidget* parent = control->parentWidget();
        if (!parent) return true;
        // Handed to the parent at the same place; the application passes it further up until
        // an area that can scroll takes it.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QWheelEvent onParent(control->mapTo(parent, wheel->position()), wheel->globalPosition(),
                             wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                             wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(parent, &onParent);
        return true;
    }
};
}  // namespace

void guardWheel(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(&WheelGuard::instance());
}
