#include "gui/swipe_gesture_filter.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

SwipeGestureFilter::SwipeGestureFilter(QWidget* watched, std::vector<GestureLine> sequence)
    : QObject(watched), watched_(watched), sequence_(std::move(sequence)) {
    // The application sees a press first at the widget under the pointer, before that widget
    // takes it: only there can it be told whether the press started on a control.
    qApp->installEventFilter(this);
}

bool SwipeGestureFilter::isControl(const QWidget* w) {
    if (qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return true;
    // Anything else that the keyboard reaches (a tappable card); an area that merely scrolls is
    // the surface, not a control.
    return !qobject_cast<const QAbstractScrollArea*>(w) && (w->focusPolicy() & Qt::TabFocus);
}

bool SwipeGestureFilter::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !watched_ || (widget != watched_ && !watched_->isAncestorOf(widget)))
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    switch (type) {
        case QEvent::MouseButtonPress: {
            if (me->button() != Qt::LeftButton) break;
            // A press not taken travels on to the widgets around it: only its first stop, the
            // widget under the pointer, tells where it started.
            if (pressSeen_ && me->timestamp() == pressTimestamp_) break;
            pressSeen_ = true;
            pressTimestamp_ = me->timestamp();
            bool onControl = false;
            for (const QWidget* w = widget; w && w != watched_; w = w->parentWidget())
                onControl = onControl || isControl(w);
            pressed_ = !onControl;
            panning_ = false;
            last_ =
                me->globalPosition();  // screen positions: the content may scroll under the pointer
            break;
        }
        case QEvent::MouseMove: {
            if (!pressed_ || !(me->buttons() & Qt::LeftButton)) break;
            // A move that travels on to the widgets around its receiver comes here again: it has
            // moved nothing more by then.
            const QPointF delta = me->globalPosition() - last_;
            last_ = me->globalPosition();
            if (delta.isNull()) break;
            if (!panning_) {
                panning_ = true;
                sequence_.panStart();
            }
            if (sequence_.panUpdate(delta.x(), delta.y()) == SwipeSequence::Report::completed)
                emit gesture(true);
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (me->button() != Qt::LeftButton) break;
            pressSeen_ = false;
            if (!pressed_) break;
            pressed_ = false;
            if (panning_) {
                panning_ = false;
                if (sequence_.panEnd() == SwipeSequence::Report::lifted) emit gesture(false);
            }
            break;
        }
        default:
            break;
    }
    return false;
}
