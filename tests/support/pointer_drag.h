#pragma once
// A pressed drag of the left mouse button, which QTest only sends a step at a time.
#include <QList>
#include <QPoint>
#include <QTest>
#include <QWidget>

// Pressed at `startLocal`, then moved through the screen points start + each offset, every
// move sent to `w` (QTest moves only go to the named widget); positions are mapped afresh,
// since the content may scroll under the pointer. Released at the last point (an empty path is
// a click) unless `release` is false.
inline void drag(QWidget* w, QPoint startLocal, const QList<QPoint>& offsets, bool release = true) {
    const QPoint start = w->mapToGlobal(startLocal);
    QTest::mousePress(w, Qt::LeftButton, {}, startLocal);
    for (const QPoint& o : offsets) QTest::mouseMove(w, w->mapFromGlobal(start + o));
    if (release)
        QTest::mouseRelease(w, Qt::LeftButton, {},
                            w->mapFromGlobal(start + offsets.value(offsets.size() - 1)));
}

// The points of a straight line, `from` excluded.
inline QList<QPoint> line(QPoint from, QPoint to, int steps = 15) {
    QList<QPoint> out;
    for (int i = 1; i <= steps; ++i) out.append(from + (to - from) * i / steps);
    return out;
}
