#pragma once
// Every scrollable area can be dragged with the mouse as well as scrolled: a press that no
// control takes, then a move past the drag distance, scrolls the innermost area that can
// scroll. Controls that take the press (sliders, buttons, text fields, selectable text) keep
// their own dragging.
#include <QObject>

class QAbstractScrollArea;

class DragScrolling : public QObject {
    Q_OBJECT
public:
    // Once per process: watches the mouse on every scroll area's viewport.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragScrolling() = default;
    static DragScrolling& instance();
    bool viewportEvent(QAbstractScrollArea* area, QEvent* event);
};
