/*
 * One ring widget, a child of the focused control, draws the frame. A single RingKeeper, created
 * for the first marked control, follows QApplication::focusChanged. It moves the ring to the new
 * focus widget when that widget carries the showsFocusRing property and hides it otherwise.
 */
#include "gui/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "gui/theme.h"

namespace {
const char* const kProperty = "showsFocusRing";

class FocusRing : public QWidget {
  public:
    explicit FocusRing(QWidget* control) : QWidget(control) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The theme's colour in the shade that reads on the light faces the areas lie on.
        p.setPen(QPen(primaryInk(ThemeController::instance().scheme()), 2));
        p.setBrush(Qt::NoBrush);
        // A 2 px pen on a rectangle inset by 1 px keeps the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

// Keeps the frame over its control's whole face as the control changes size.
class RingKeeper : public QObject {
  public:
    using QObject::QObject;
    void follow(QWidget* control) {
        if (control_) control_->removeEventFilter(this);
        if (ring_) ring_->hide();
        control_ = control;
        if (!control) return;
        // The ring is reused when the same control takes the focus again; otherwise it is
        // recreated as a child of the new one, so it moves and is clipped with that control.
        if (!ring_ || ring_->parentWidget() != control) {
            delete ring_.data();
            ring_ = new FocusRing(control);
        }
        control->installEventFilter(this);
        place();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
            place();
        return QObject::eventFilter(watched, event);
    }

  private:
    void place() {
        ring_->setGeometry(control_->rect());
        ring_->raise();
        ring_->show();
    }
    QPointer<QWidget> control_;
    QPointer<FocusRing> ring_;
};

void listen() {
    static RingKeeper* keeper = nullptr;
    if (keeper) return;
    keeper = new RingKeeper(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, keeper, [](QWidget*, QWidget* now) {
        keeper->follow(now && now->property(kProperty).toBool() ? now : nullptr);
    });
}
}  // namespace

void showFocusRing(QWidget* control) {
    control->setProperty(kProperty, true);
    // Without a QApplication there is no focus to follow, so the control is only marked.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) listen();
}
