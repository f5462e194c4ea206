#pragma once
// A turn of the mouse wheel, which QTest has no function for.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Over the middle of `w`; `angle` in eighths of a degree (120 a notch; a negative y turns
// towards the user, which scrolls down; a negative x scrolls towards the right).
inline void wheel(QWidget* w, QPoint angle, quint64 timestamp = 0) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    e.setTimestamp(timestamp);
    QApplication::sendEvent(w, &e);
}
inline void wheel(QWidget* w, int dy) {
    wheel(w, QPoint(0, dy));
}
