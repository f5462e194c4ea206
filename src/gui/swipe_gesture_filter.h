#pragma once
// Feeds the pointer pans that reach a widget to a swipe sequence. Only pans that the widget
// sees count: a control that takes the press (a slider, a button) keeps the drag to itself.
#include <QObject>
#include <QPointF>

#include "gestures/swipe_sequence.h"

class QWidget;

class SwipeGestureFilter : public QObject {
    Q_OBJECT
public:
    SwipeGestureFilter(QWidget* watched, std::vector<GestureLine> sequence);

    const SwipeSequence& sequence() const { return sequence_; }

signals:
    // true: the whole sequence was drawn; false: the pointer was lifted while it was watched.
    void gesture(bool completed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SwipeSequence sequence_;
    QPointF last_;
    bool pressed_ = false;
    bool panning_ = false;
};
