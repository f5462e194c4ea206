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
    // Once per process: every scroll area polished from now on becomes draggable.
    static void install();
    // Makes one area draggable (idempotent).
    static void attach(QAbstractScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragScrolling() = default;
    static DragScrolling& instance();
    bool viewportEvent(QAbstractScrollArea* area, QEvent* event);
};
