/*
 * Draws each ActionIcon as strokes on a 24-unit square. Each draw function makes only QPainter
 * calls in those units and sets no pen or colour of its own, so stroke and colour come from the
 * painter that paintIcon passes in, along with the requested pixel size and device pixel ratio.
 * draw chooses the function by enum value. actionIcon puts a 1x and a 2x pixmap of the same icon
 * into one QIcon.
 */
#include "gui/action_icons.h"

#include "gui/icon_canvas.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace {
using P = QPointF;

void drawShare(QPainter& p) {
    // There are three dots of radius 2.5. Each link starts 2.5 units from a dot's centre (for
    // example, from (6, 12) to (8.2, 10.8)), so the lines meet the circles' edges and do not cross
    // into them.
    p.drawEllipse(P(18, 5.5), 2.5, 2.5);
    p.drawEllipse(P(6, 12), 2.5, 2.5);
    p.drawEllipse(P(18, 18.5), 2.5, 2.5);
    p.drawLine(P(8.2, 10.8), P(15.8, 6.7));
    p.drawLine(P(8.2, 13.2), P(15.8, 17.3));
}

void drawList(QPainter& p) {
    for (qreal y : {6.0, 12.0, 18.0}) {
        // How large the bullet point appears depends on the pen's width.
        p.drawPoint(P(4.5, y));
        p.drawLine(P(8, y), P(20, y));
    }
}

void drawPaste(QPainter& p) {  // a clipboard
    p.drawRoundedRect(QRectF(5, 4.5, 14, 16.5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(9, 2.5, 6, 4), 1, 1);
    p.drawLine(P(8.5, 11), P(15.5, 11));
    p.drawLine(P(8.5, 15), P(13.5, 15));
}

void drawSave(QPainter& p) {  // a floppy disk
    QPainterPath disk;
    disk.moveTo(4, 4);
    disk.lineTo(16.5, 4);
    disk.lineTo(20, 7.5);
    disk.lineTo(20, 20);
    disk.lineTo(4, 20);
    disk.closeSubpath();
    p.drawPath(disk);
    // This is the shutter at the top of the disk, and the circle below it is the label hub.
    p.drawRect(QRectF(7.5, 4, 8, 5));
    p.drawEllipse(P(12, 14.5), 2.5, 2.5);
}

void drawLink(QPainter& p) {
    p.drawRoundedRect(QRectF(2.5, 8, 10, 8), 4, 4);
    p.drawRoundedRect(QRectF(11.5, 8, 10, 8), 4, 4);
    p.drawLine(P(8, 12), P(16, 12));
}

void drawCopy(QPainter& p) {
    p.drawRoundedRect(QRectF(8.5, 7.5, 11, 13), 1.5, 1.5);
    QPainterPath back;
    // The back sheet is an open path that is hidden behind the front sheet, so only its top-left
    // edges are drawn.
    back.moveTo(5.5, 16.5);
    back.lineTo(4.5, 16.5);
    back.lineTo(4.5, 3.5);
    back.lineTo(14.5, 3.5);
    back.lineTo(14.5, 5);
    p.drawPath(back);
}

void drawBadge(QPainter& p) {  // an identity card
    p.drawRoundedRect(QRectF(3, 7, 18, 13), 1.5, 1.5);
    p.drawRoundedRect(QRectF(10, 3.5, 4, 5), 1, 1);
    p.drawEllipse(P(8.5, 12.5), 1.8, 1.8);
    // drawArc angles are in sixteenths of a degree. From 0 to 180 * 16 is the upper half of the
    // ellipse, which forms the shoulders under the head.
    p.drawArc(QRectF(5.5, 15, 6, 5), 0, 180 * 16);
    p.drawLine(P(14, 12), P(18, 12));
    p.drawLine(P(14, 15.5), P(18, 15.5));
}

void drawRestart(QPainter& p) {  // a circular arrow
    // The arc starts at 120° and sweeps 300° counter-clockwise, ending at 60° and leaving a gap at
    // the top. The arrowhead's corner at (8.6, 6.9) sits near the arc's starting point.
    p.drawArc(QRectF(5, 5.5, 14, 14), 120 * 16, 300 * 16);
    p.drawPolyline(QPolygonF({P(6.5, 3.5), P(8.6, 6.9), P(5.1, 8.8)}));
}

void drawInsights(QPainter& p) {  // a line chart with sparkles
    p.drawPolyline(QPolygonF({P(3, 18), P(8.5, 12), P(12.5, 15), P(20, 7.5)}));
    // The dots are placed on the same four points as the chart line's vertices.
    for (P c : {P(3, 18), P(8.5, 12), P(12.5, 15), P(20, 7.5)}) p.drawEllipse(c, 1, 1);
    p.drawLine(P(14, 3), P(14, 7));
    p.drawLine(P(12, 5), P(16, 5));
}

void drawAutoFix(QPainter& p) {  // a magic wand
    p.drawLine(P(4, 20), P(15, 9));
    p.drawLine(P(13.5, 7.5), P(16.5, 10.5));
    // Each pair gives a sparkle's centre and half-length, and the sparkle is drawn as a plus sign
    // of that size.
    for (auto [c, r] :
         {std::pair{P(18, 5), 2.0}, std::pair{P(8, 5), 1.5}, std::pair{P(19, 15), 1.5}}) {
        p.drawLine(P(c.x() - r, c.y()), P(c.x() + r, c.y()));
        p.drawLine(P(c.x(), c.y() - r), P(c.x(), c.y() + r));
    }
}

void drawPieChart(QPainter& p) {
    p.drawEllipse(P(12, 12), 9, 9);
    p.drawLine(P(12, 3), P(12, 12));
    p.drawLine(P(12, 12), P(20.2, 15.8));
}

void drawEditAttributes(QPainter& p) {  // a card with a tick and lines
    p.drawRoundedRect(QRectF(2.5, 6, 19, 12), 3, 3);
    p.drawPolyline(QPolygonF({P(5.5, 12), P(7.3, 13.8), P(10.5, 10)}));
    p.drawLine(P(13, 10), P(18.5, 10));
    p.drawLine(P(13, 14), P(18.5, 14));
}

void drawStackedBarChart(QPainter& p) {
    // Each pair gives a bar's centre x and its top y. Each bar reaches down to y 20 and is split
    // at half its height: the bar with top 4 spans 4 to 20, with its divider at 12.
    for (auto [x, top] : {std::pair{5.0, 9.0}, std::pair{12.0, 4.0}, std::pair{19.0, 12.0}}) {
        p.drawRect(QRectF(x - 2, top, 4, 20 - top));
        p.drawLine(P(x - 2, (top + 20) / 2), P(x + 2, (top + 20) / 2));
    }
}

void drawAccountBox(QPainter& p) {
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
    p.drawEllipse(P(12, 9.5), 3, 3);
    // The arc starts at 25° and sweeps 130°, so it draws only the top of the shoulders, inside the
    // box.
    p.drawArc(QRectF(6.5, 14, 11, 9), 25 * 16, 130 * 16);
}

void drawFeaturedPlayList(QPainter& p) {
    p.drawRoundedRect(QRectF(2.5, 4, 19, 16), 1.5, 1.5);
    p.drawLine(P(6, 8.5), P(13, 8.5));
    p.drawLine(P(6, 12), P(13, 12));
    p.drawLine(P(6, 15.5), P(11, 15.5));
}

void drawAdd(QPainter& p) {
    p.drawLine(P(12, 5), P(12, 19));
    p.drawLine(P(5, 12), P(19, 12));
}

void drawClose(QPainter& p) {
    p.drawLine(P(6, 6), P(18, 18));
    p.drawLine(P(18, 6), P(6, 18));
}

void drawBin(QPainter& p) {
    p.drawLine(P(4, 6.5), P(20, 6.5));
    p.drawPolyline(QPolygonF({P(9.5, 6.5), P(9.5, 3.5), P(14.5, 3.5), P(14.5, 6.5)}));
    p.drawPolyline(QPolygonF({P(6, 6.5), P(7, 20.5), P(17, 20.5), P(18, 6.5)}));
    p.drawLine(P(10, 10), P(10, 17));
    p.drawLine(P(14, 10), P(14, 17));
}

void drawSeal(QPainter& p) {  // a rosette with a tick: a verified build
    QPainterPath rosette;
    // There are 25 points, 15° apart, alternating between radius 9.8 at even i and 8.2 at odd i,
    // which gives 12 outer points. Point 24 lands back on angle 2π, so the outline closes where it
    // began.
    for (int i = 0; i <= 24; ++i) {
        const double a = i * std::numbers::pi / 12;
        const double r = i % 2 ? 8.2 : 9.8;
        const P point(12 + r * std::cos(a), 12 + r * std::sin(a));
        i ? rosette.lineTo(point) : rosette.moveTo(point);
    }
    p.drawPath(rosette);
    p.drawPolyline(QPolygonF({P(8, 12.2), P(10.8, 15), P(16, 9.5)}));
}

void drawGear(QPainter& p) {
    QPainterPath wheel;
    for (int i = 0; i <= 32; ++i) {
        const double a = (i - 0.5) * std::numbers::pi / 16;
        // (i / 2) % 2 changes the radius every two points, so each tooth and each gap spans two
        // vertices, giving 8 teeth of radius 9.3 and 8 roots of radius 6.8. The half-step offset
        // in the angle centres the first tooth on angle 0.
        const double r = (i / 2) % 2 ? 6.8 : 9.3;
        const P point(12 + r * std::cos(a), 12 + r * std::sin(a));
        i ? wheel.lineTo(point) : wheel.moveTo(point);
    }
    p.drawPath(wheel);
    p.drawEllipse(P(12, 12), 3, 3);
}

void drawVideoCollection(QPainter& p) {
    p.drawRoundedRect(QRectF(6.5, 3, 15, 14), 1.5, 1.5);
    p.drawPolyline(QPolygonF({P(3, 6.5), P(3, 20.5), P(17.5, 20.5)}));
    p.drawPolygon(QPolygonF({P(12, 7), P(17, 10), P(12, 13)}));
}

void drawArrow(QPainter& p, bool right) {
    // s is 1 for the left arrow and -1 for the right one. For left, the shaft runs from x 19 to 5,
    // and the chevron's tip is at 5.5, half a unit inside the shaft's end.
    const double s = right ? -1 : 1;
    p.drawLine(P(12 + 7 * s, 12), P(12 - 7 * s, 12));
    p.drawPolyline(
        QPolygonF({P(12 - 0.5 * s, 5), P(12 - 7.5 * s + 0.5 * s, 12), P(12 - 0.5 * s, 19)}));
}

// The switch has no default case, so a value outside the enum draws nothing.
void draw(QPainter& p, ActionIcon icon) {
    switch (icon) {
        case ActionIcon::share:
            return drawShare(p);
        case ActionIcon::list:
            return drawList(p);
        case ActionIcon::paste:
            return drawPaste(p);
        case ActionIcon::save:
            return drawSave(p);
        case ActionIcon::link:
            return drawLink(p);
        case ActionIcon::copy:
            return drawCopy(p);
        case ActionIcon::badge:
            return drawBadge(p);
        case ActionIcon::restart:
            return drawRestart(p);
        case ActionIcon::insights:
            return drawInsights(p);
        case ActionIcon::autoFix:
            return drawAutoFix(p);
        case ActionIcon::pieChart:
            return drawPieChart(p);
        case ActionIcon::editAttributes:
            return drawEditAttributes(p);
        case ActionIcon::stackedBarChart:
            return drawStackedBarChart(p);
        case ActionIcon::accountBox:
            return drawAccountBox(p);
        case ActionIcon::featuredPlayList:
            return drawFeaturedPlayList(p);
        case ActionIcon::add:
            return drawAdd(p);
        case ActionIcon::close:
            return drawClose(p);
        case ActionIcon::bin:
            return drawBin(p);
        case ActionIcon::seal:
            return drawSeal(p);
        case ActionIcon::gear:
            return drawGear(p);
        case ActionIcon::videoCollection:
            return drawVideoCollection(p);
        case ActionIcon::arrowLeft:
            return drawArrow(p, false);
        case ActionIcon::arrowRight:
            return drawArrow(p, true);
    }
}
}  // namespace

QPixmap actionIconPixmap(ActionIcon icon, const QColor& colour, int size, qreal devicePixelRatio) {
    return paintIcon(colour, size, devicePixelRatio, [icon](QPainter& p) { draw(p, icon); });
}

QIcon actionIcon(ActionIcon icon, const QColor& colour, int size) {
    QIcon result;
    // Both pixmaps have the same logical size, so the icon has a sharper version for 2x screens.
    result.addPixmap(actionIconPixmap(icon, colour, size, 1.0));
    result.addPixmap(actionIconPixmap(icon, colour, size, 2.0));
    return result;
}
