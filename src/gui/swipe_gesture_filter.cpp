#include "gui/swipe_gesture_filter.h"

#include <QMouseEvent>
#include <QWidget>

SwipeGestureFilter::SwipeGestureFilter(QWidget* watched, std::vector<GestureLine> sequence)
    : QObject(watched), sequence_(std::move(sequence)) {
    watched->installEventFilter(this);
}

bool SwipeGestureFilter::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) break;
        pressed_ = true;
        panning_ = false;
        last_ = me->globalPosition();  // screen positions: the content may scroll under the pointer
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!pressed_ || !(me->buttons() & Qt::LeftButton)) break;
        const QPointF delta = me->globalPosition() - last_;
        last_ = me->globalPosition();
        if (delta.isNull()) break;
        if (!panning_) {
            panning_ = true;
            sequence_.panStart();
        }
        if (sequence_.panUpdate(delta.x(), delta.y()) == SwipeSequence::Report::completed) emit gesture(true);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton || !pressed_) break;
        pressed_ = false;
        if (panning_) {
            panning_ = false;
            if (sequence_.panEnd() == SwipeSequence::Report::lifted) emit gesture(false);
        }
        break;
    }
    default: break;
    }
    return false;
}
