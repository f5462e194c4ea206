#pragma once
// A turn of the mouse wheel, which QTest has no function for.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Over the middle of `w`; `dy` in eighths of a degree (120 a notch; negative turns towards the
// user, which scrolls down).
inline void wheel(QWidget* w, int dy) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
