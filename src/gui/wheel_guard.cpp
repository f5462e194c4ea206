#include "gui/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// A click or Tab gives the control the focus; a wheel never does (drop-downs take it by default),
// or the next turn of the wheel would change it.
void takeFocusByClickOnly(QWidget* control) {
    if (control->focusPolicy() != Qt::NoFocus && control->focusPolicy() != Qt::StrongFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

class WheelGuard : public QObject {
  public:
    static WheelGuard& instance() {
        static WheelGuard* guard = new WheelGuard;  // lives for the whole process
        return *guard;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Wheel && type != QEvent::Polish) return false;
        // The window gets each turn before the widget under the pointer: only widgets count.
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control) return false;
        const bool guarded = isWheelGuarded(control);
        if (type == QEvent::Polish) {
            if (guarded) takeFocusByClickOnly(control);
            return false;
        }
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (!guarded) {
            pageTurn(wheel->timestamp());
            return false;
        }
        // A focused control takes the wheel, but not while the page scrolls: one that comes
        // under the pointer then is passed by, as an unfocused one.
        if (control->hasFocus() && !pageScrolling(wheel->timestamp())) {
            pageTurned_ = false;
            return false;
        }
        pageTurn(wheel->timestamp());
        // A wheel event that the program sends on is not passed up by the application, so it
        // goes straight to each scrolling area around the control, innermost first, until one
        // of them scrolls.
        for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area || !area->viewport()->isAncestorOf(control)) continue;
            QWheelEvent onArea(control->mapTo(area->viewport(), wheel->position()),
                               wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source());
            onArea.setTimestamp(wheel->timestamp());  // the same turn of the page
            onArea.setAccepted(false);
            QCoreApplication::sendEvent(area->viewport(), &onArea);
            if (onArea.isAccepted()) break;
        }
        return true;  // the control itself never takes it
    }

  private:
    // Turns of the wheel closer together than this belong to one scroll of the page.
    static constexpr quint64 kScrollingMs = 500;

    void pageTurn(quint64 timestamp) {
        pageTurned_ = true;
        lastPageTurn_ = timestamp;
    }
    bool pageScrolling(quint64 timestamp) const {
        return pageTurned_ && timestamp >= lastPageTurn_ &&
               timestamp - lastPageTurn_ < kScrollingMs;
    }

    bool pageTurned_ = false;
    quint64 lastPageTurn_ = 0;
};
}  // namespace

bool isWheelGuarded(const QWidget* widget) {
    if (qobject_cast<const QAbstractSlider*>(widget))
        return !qobject_cast<const QScrollBar*>(widget);
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

void installWheelGuard() {
    static QPointer<QCoreApplication> installedOn;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installedOn == app) return;
    app->installEventFilter(&WheelGuard::instance());
    installedOn = app;
    // Controls made before the guard was there are already polished.
    for (QWidget* w : QApplication::allWidgets())
        if (isWheelGuarded(w)) takeFocusByClickOnly(w);
}

void guardWheel(QWidget* control) {
    installWheelGuard();
    takeFocusByClickOnly(control);
}
