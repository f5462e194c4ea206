#pragma once
// Feeds the pointer pans made over a widget to a swipe sequence. Only a press on an empty spot
// starts a pan: a press on a control (a slider or scroll bar, a button or chip, a text field, a
// drop-down, anything else the keyboard reaches) belongs to that control, also where the control
// lets the moves that follow through to the widgets behind it (a slider pressed beside its
// handle does), so dragging a control never draws the sequence.
#include <QObject>
#include <QPointF>
#include <QPointer>

#include "gestures/swipe_sequence.h"

class QWidget;

class SwipeGestureFilter : public QObject {
    Q_OBJECT
public:
    SwipeGestureFilter(QWidget* watched, std::vector<GestureLine> sequence);

    const SwipeSequence& sequence() const { return sequence_; }

    // Whether a press on `w` belongs to a control rather than to the surface behind it.
    static bool isControl(const QWidget* w);

  signals:
    // true: the whole sequence was drawn; false: the pointer was lifted while it was watched.
    void gesture(bool completed);

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  QPointer<QWidget> watched_;
  SwipeSequence sequence_;
  QPointF last_;
  quint64 pressTimestamp_ = 0;
  bool pressSeen_ = false;  // the current press has been looked at
  bool pressed_ = false;    // it started on an empty spot: its moves count
  bool panning_ = false;
};
