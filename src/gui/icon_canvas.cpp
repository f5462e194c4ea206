/*
 * Paints one code-drawn icon on a transparent square pixmap sized in device pixels for the
 * screen's ratio, so the draw callback works on a 24-unit grid.
 */
#include "gui/icon_canvas.h"

#include <QPainter>

QPixmap paintIcon(const QColor& colour, int size, qreal devicePixelRatio,
                  const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 48 the factor is 2, so grid point (12, 12) lands at the icon's centre.
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return pixmap;
}
