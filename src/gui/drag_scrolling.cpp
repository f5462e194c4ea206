#include "gui/drag_scrolling.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

namespace {
// One drag at a time: the area that took the current press and where it started.
struct DragState {
    QPointer<QAbstractScrollArea> owner;
    quint64 pressTimestamp = 0;
    QPointF pressGlobal;
    int startH = 0, startV = 0;
    bool dragging = false;
    bool pressSeen = false;
};
DragState& drag() {
    static DragState s;
    return s;
}

bool canScroll(const QAbstractScrollArea* a) {
    return a->verticalScrollBar()->maximum() > a->verticalScrollBar()->minimum() ||
           a->horizontalScrollBar()->maximum() > a->horizontalScrollBar()->minimum();
}

bool excluded(const QAbstractScrollArea* a) {
    // Text areas drag to select text.
    return qobject_cast<const QTextEdit*>(a) || qobject_cast<const QPlainTextEdit*>(a);
}
}  // namespace

DragScrolling& DragScrolling::instance() {
    static DragScrolling* d = new DragScrolling;  // lives for the whole process
    return *d;
}

void DragScrolling::install() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(&instance());
}

bool DragScrolling::eventFilter(QObject* watched, QEvent* event) {
    // An application filter sees a mouse event at every step of its way out from the widget
    // under the pointer, so a press that no control took also reaches the viewports around it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    auto* viewport = qobject_cast<QWidget*>(watched);
    if (!viewport) return false;
    auto* area = qobject_cast<QAbstractScrollArea*>(viewport->parentWidget());
    if (!area || area->viewport() != viewport || excluded(area)) return false;
    return viewportEvent(area, event);
}

bool DragScrolling::viewportEvent(QAbstractScrollArea* area, QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    DragState& d = drag();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (me->button() != Qt::LeftButton || area->window()->windowType() == Qt::Popup) return false;
        // The same press travels outwards through nested areas: the innermost one that can
        // scroll takes it.
        if (d.pressSeen && d.pressTimestamp == me->timestamp() && d.owner) return false;
        d = {};
        d.pressSeen = true;
        d.pressTimestamp = me->timestamp();
        if (!canScroll(area)) return false;
        d.owner = area;
        d.pressGlobal = me->globalPosition();
        d.startH = area->horizontalScrollBar()->value();
        d.startV = area->verticalScrollBar()->value();
        return false;
    case QEvent::MouseMove: {
        if (d.owner != area || !(me->buttons() & Qt::LeftButton)) return false;
        const QPointF delta = me->globalPosition() - d.pressGlobal;
        if (!d.dragging && delta.manhattanLength() < QApplication::startDragDistance()) return false;
        d.dragging = true;
        area->horizontalScrollBar()->setValue(d.startH - qRound(delta.x()));
        area->verticalScrollBar()->setValue(d.startV - qRound(delta.y()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (d.owner == area) d = {};
        return false;
    default: return false;
    }
}
