#pragma once
// Swiping over the body of a tab view moves to the neighbouring tab: a leftward line to the
// next tab, a rightward one to the previous, never past either end. The lines are those of the
// swipe gestures (a straight drag of a hundred-odd pixels that hardly drifts across), drawn with
// the mouse or a finger anywhere on the body, over a tile or a button as well: the drag that
// completes a line cancels that control's press, so a swipe never opens what it started on.
// Vertical drags, short drags and clicks reach the body as before. A horizontal wheel or
// touchpad scroll moves one tab per gesture; a vertical one only scrolls. Controls that drag
// sideways themselves (sliders, text, areas that scroll sideways) keep their drags.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>

#include "gestures/swipe_sequence.h"

class QMouseEvent;
class QTabBar;
class QWheelEvent;
class QWidget;

class TabSwipe : public QObject {
    Q_OBJECT
  public:
    // Watches the pointer over `body` (and everything in it) and moves `tabs`. Lives as long as
    // the body.
    TabSwipe(QWidget* body, QTabBar* tabs);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool inBody(const QWidget* w) const;
    void mouseEvent(QWidget* target, QMouseEvent* event);
    void wheelEvent(QWidget* target, QWheelEvent* event);
    void cancelPress(const QMouseEvent* event);
    void step(int by);

    QWidget* body_;
    QPointer<QTabBar> tabs_;
    SwipeSequence next_;                // a leftward line
    SwipeSequence previous_;            // a rightward line
    QPointer<QWidget> pressed_;         // where the current press went; null: no press is watched
    quint64 pressStamp_ = ~quint64(0);  // the press last seen, at whichever step
    QPointF last_;
    bool swiped_ = false;      // this press has drawn its line: one tab per press
    bool cancelling_ = false;  // the release that cancels a control's press is on its way
    int wheelTravel_ = 0;
    quint64 lastWheel_ = 0;
    QPoint lastWheelDelta_;
    bool wheelSpent_ = false;  // this wheel gesture has moved a tab already
};
