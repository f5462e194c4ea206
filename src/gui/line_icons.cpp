/*
 * Draws a fixed set of outline icons as painter calls on a 24-unit square. lineIconPixmap hands
 * paintIcon a lambda that switches on the enum and calls one drawing function. Each drawing
 * function only issues geometry on the painter it is given. Colour, size and device pixel ratio
 * are passed through to paintIcon unchanged.
 */
#include "gui/line_icons.h"

#include "gui/icon_canvas.h"

#include <QPainter>
#include <QPainterPath>

namespace {
void drawWeb(QPainter& p) {  // a browser window
    // A window outline, a bar line at y 9 and two points for the dots in the bar.
    p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
    p.drawLine(QPointF(3, 9), QPointF(21, 9));
    p.drawPoint(QPointF(5.5, 7));
    p.drawPoint(QPointF(8, 7));
}

void drawMovie(QPainter& p) {  // a clapperboard
    p.drawRoundedRect(QRectF(3, 6, 18, 14), 1.5, 1.5);
    p.drawLine(QPointF(3, 10), QPointF(21, 10));
    // Three slanted stripes, each leaning 2.5 units to the right between y 6 and y 10.
    for (qreal x : {6.0, 11.0, 16.0}) p.drawLine(QPointF(x, 6), QPointF(x + 2.5, 10));
    // The clapper stick, tilted up to the right above the box.
    p.drawLine(QPointF(3.5, 5.5), QPointF(20, 3));
}

void drawTrophy(QPainter& p) {
    QPainterPath cup;
    cup.moveTo(7, 4);
    cup.lineTo(17, 4);
    cup.lineTo(17, 9);
    // The cup's sides curve in to a bottom at (12, 14.5), where the stem starts.
    cup.cubicTo(17, 12.5, 14.8, 14.5, 12, 14.5);
    cup.cubicTo(9.2, 14.5, 7, 12.5, 7, 9);
    cup.closeSubpath();
    p.drawPath(cup);
    // drawArc takes angles in sixteenths of a degree. Starting at 90° with a 180° span draws the
    // left half of the ellipse as the left handle; starting at −90° draws the right half.
    p.drawArc(QRectF(3, 5, 5, 6), 90 * 16, 180 * 16);
    p.drawArc(QRectF(16, 5, 5, 6), -90 * 16, 180 * 16);
    p.drawLine(QPointF(12, 14.5), QPointF(12, 18));
    p.drawLine(QPointF(8, 20), QPointF(16, 20));
    p.drawLine(QPointF(9.5, 18), QPointF(14.5, 18));
}

void drawToolbox(QPainter& p) {
    // A case with a handle block on top, a lid line at y 13 and two latches crossing it.
    p.drawRoundedRect(QRectF(3, 8, 18, 12), 1.5, 1.5);
    p.drawRect(QRectF(9, 4.5, 6, 3.5));
    p.drawLine(QPointF(3, 13), QPointF(21, 13));
    p.drawRect(QRectF(7, 12, 2, 3));
    p.drawRect(QRectF(15, 12, 2, 3));
}

void drawSource(QPainter& p) {  // a folder with a code sign
    QPainterPath folder;
    folder.moveTo(3, 6);
    folder.lineTo(9, 6);
    folder.lineTo(11, 8);
    folder.lineTo(21, 8);
    folder.lineTo(21, 19);
    folder.lineTo(3, 19);
    folder.closeSubpath();
    p.drawPath(folder);
    // Two chevrons facing apart, one opening right and one opening left, form the code sign.
    p.drawPolyline(QPolygonF({QPointF(10, 11), QPointF(8, 13.5), QPointF(10, 16)}));
    p.drawPolyline(QPolygonF({QPointF(14, 11), QPointF(16, 13.5), QPointF(14, 16)}));
}

void drawLanguage(QPainter& p) {  // a globe
    p.drawEllipse(QPointF(12, 12), 9, 9);
    // A narrow ellipse inside the circle stands for the meridians. The lines at y 7.5 and y 16.5
    // end 4.6 units in from each side, near the circle.
    p.drawEllipse(QPointF(12, 12), 4, 9);
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.drawLine(QPointF(4.6, 7.5), QPointF(19.4, 7.5));
    p.drawLine(QPointF(4.6, 16.5), QPointF(19.4, 16.5));
}

void drawShortcut(QPainter& p) {  // a curved arrow to the right
    QPainterPath arrow;
    // The shaft curves from the bottom left into a horizontal at y 10, and the head's tip sits at
    // its end, (19, 10).
    arrow.moveTo(4, 19);
    arrow.cubicTo(4, 13, 8, 10, 13, 10);
    arrow.lineTo(19, 10);
    p.drawPath(arrow);
    p.drawPolyline(QPolygonF({QPointF(15, 6), QPointF(19, 10), QPointF(15, 14)}));
}

void drawCoffee(QPainter& p) {
    QPainterPath cup;
    cup.moveTo(4, 9);
    cup.lineTo(16, 9);
    cup.lineTo(16, 14);
    cup.cubicTo(16, 17, 14, 19, 11, 19);
    cup.lineTo(9, 19);
    cup.cubicTo(6, 19, 4, 17, 4, 14);
    cup.closeSubpath();
    p.drawPath(cup);
    // The handle is the right half of a 6×5 ellipse on the cup's right side. The three short lines
    // above are the steam.
    p.drawArc(QRectF(14, 10, 6, 5), -90 * 16, 180 * 16);
    p.drawLine(QPointF(3, 21), QPointF(17, 21));
    for (qreal x : {7.0, 10.0, 13.0}) p.drawLine(QPointF(x, 4), QPointF(x, 6.5));
}

void drawBell(QPainter& p) {
    QPainterPath bell;
    // The second moveTo starts a separate subpath, so the rim line and the dome share one path
    // with no line joining them.
    bell.moveTo(5, 17);
    bell.lineTo(19, 17);
    bell.moveTo(7, 17);
    bell.lineTo(7, 11);
    bell.cubicTo(7, 7.5, 9.2, 5.5, 12, 5.5);
    bell.cubicTo(14.8, 5.5, 17, 7.5, 17, 11);
    bell.lineTo(17, 17);
    p.drawPath(bell);
    p.drawLine(QPointF(12, 3.5), QPointF(12, 5.5));
    // The clapper is the lower half of a small ellipse: it starts at 180° and spans 180°.
    p.drawArc(QRectF(10, 17.5, 4, 3.5), 180 * 16, 180 * 16);
}

void drawSearch(QPainter& p) {  // a magnifier
    p.drawEllipse(QPointF(10, 10), 6, 6);
    // The handle starts at (14.5, 14.5), about 6.4 units from the lens centre, just outside its
    // rim.
    p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
}

void drawDownload(QPainter& p) {  // an arrow down onto a tray
    p.drawLine(QPointF(12, 4), QPointF(12, 15));
    p.drawPolyline(QPolygonF({QPointF(7, 10.5), QPointF(12, 15.5), QPointF(17, 10.5)}));
    // The tray is open at the top: left side, floor, right side.
    p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
}
}  // namespace

// Each enum value has one case, and the lambda holds the icon by value for the drawing call.
QPixmap lineIconPixmap(LineIcon icon, const QColor& colour, int size, qreal devicePixelRatio) {
    return paintIcon(colour, size, devicePixelRatio, [icon](QPainter& p) {
        switch (icon) {
            case LineIcon::web:
                drawWeb(p);
                break;
            case LineIcon::movie:
                drawMovie(p);
                break;
            case LineIcon::trophy:
                drawTrophy(p);
                break;
            case LineIcon::toolbox:
                drawToolbox(p);
                break;
            case LineIcon::source:
                drawSource(p);
                break;
            case LineIcon::language:
                drawLanguage(p);
                break;
            case LineIcon::shortcut:
                drawShortcut(p);
                break;
            case LineIcon::coffee:
                drawCoffee(p);
                break;
            case LineIcon::bell:
                drawBell(p);
                break;
            case LineIcon::search:
                drawSearch(p);
                break;
            case LineIcon::download:
                drawDownload(p);
                break;
        }
    });
}
