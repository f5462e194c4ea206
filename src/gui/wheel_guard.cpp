#include "gui/wheel_guard.h"

#include <QAbstractScrollArea>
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
        // A wheel event that the program sends on is not passed up by the application, so it
        // goes straight to each scrolling area around the control, innermost first, until one
        // of them scrolls.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area || !area->viewport()->isAncestorOf(control)) continue;
            QWheelEvent onArea(control->mapTo(area->viewport(), wheel->position()),
                               wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source());
            onArea.setAccepted(false);
            QCoreApplication::sendEvent(area->viewport(), &onArea);
            if (onArea.isAccepted()) break;
        }
        return true;  // the control itself never takes it
    }
};
}  // namespace

void guardWheel(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(&WheelGuard::instance());
}
