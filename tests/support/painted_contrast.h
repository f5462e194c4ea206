#pragma once
// The contrast between a filled control and the text or icon painted on it, read from what the
// control actually paints rather than from the colours it was given.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include "panels/text_ink.h"

namespace painted {

struct Contrast {
    QColor fill;
    QColor ink;
    double ratio = 1;
    QString describe() const {
        return QStringLiteral("%1 on %2: %3").arg(ink.name(), fill.name()).arg(ratio, 0, 'f', 2);
    }
};

// The fill is the pixel at `fillAt` (inside the control, clear of its text); the ink is the pixel
// of `area` that differs most from it: the core of a glyph stroke or of an icon's line, where the
// edge smoothing does not reach. A control that paints nothing there gives a ratio of 1.
inline Contrast measure(const QImage& image, QPoint fillAt, QRect area) {
    Contrast c;
    c.fill = image.pixelColor(fillAt);
    c.fill.setAlpha(255);
    c.ink = c.fill;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor px = image.pixelColor(x, y);
            px.setAlpha(255);
            const double r = contrastRatio(px.rgba(), c.fill.rgba());
            if (r > c.ratio) {
                c.ratio = r;
                c.ink = px;
            }
        }
    return c;
}

// The same on what the window paints (so that the corners show the window's own opaque
// background), with the points given in the control's coordinates.
inline Contrast measure(QWidget* control, QPoint fillAt, QRect area) {
    QWidget* window = control->window();
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QPoint offset = control->mapTo(window, QPoint(0, 0));
    const auto scaled = [ratio](QPoint p) { return QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio)); };
    return measure(image, scaled(fillAt + offset),
                   QRect(scaled(area.topLeft() + offset), scaled(area.bottomRight() + offset)));
}

// A text painted over other ink (a letter, a picture): the least contrast between its ink and
// what lies directly around its strokes. `strokes` is the same picture with the text on a plain
// face (the pixel at `fillAt` is that face): there its ink is the pixel of `area` that differs
// most from the face, and the pixels of that ink are the cores of its strokes. `shown` is the
// picture as shown; around a stroke is 2 to 3 pixels from its core, past its smoothed edge
// yet right beside it. `fill` is the colour that comes off worst; a ratio of 1 when the area
// holds no stroke.
inline Contrast aroundStrokes(const QImage& shown, const QImage& strokes, QPoint fillAt,
                              QRect area) {
    const Contrast text = measure(strokes, fillAt, area);
    Contrast worst;
    worst.ink = text.ink;
    area &= strokes.rect() & shown.rect();
    const auto isCore = [&](int x, int y) {
        if (!area.contains(x, y)) return false;
        QColor px = strokes.pixelColor(x, y);
        px.setAlpha(255);
        return contrastRatio(px.rgba(), text.ink.rgba()) < 1.1;
    };
    bool any = false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            bool nearCore = false;
            bool besideCore = false;
            for (int dy = -3; dy <= 3 && !nearCore; ++dy)
                for (int dx = -3; dx <= 3 && !nearCore; ++dx) {
                    const int d = dx * dx + dy * dy;
                    if (d > 9 || !isCore(x + dx, y + dy)) continue;
                    nearCore = d < 4;
                    besideCore = true;
                }
            if (nearCore || !besideCore) continue;
            QColor px = shown.pixelColor(x, y);
            px.setAlpha(255);
            const double r = contrastRatio(px.rgba(), text.ink.rgba());
            if (!any || r < worst.ratio) {
                worst.ratio = r;
                worst.fill = px;
            }
            any = true;
        }
    if (!any) return Contrast{};
    return worst;
}

// What the window shows where `control` is: the control over whatever lies under it.
inline QImage shown(QWidget* control) {
    QWidget* window = control->window();
    return window->grab(QRect(control->mapTo(window, QPoint(0, 0)), control->size())).toImage();
}

// How many pixels of two pictures of one control differ by at least `ratio` in contrast: what a
// state (the keyboard focus) changes, and how strongly.
inline int pixelsChanged(const QImage& a, const QImage& b, double ratio) {
    if (a.size() != b.size()) return -1;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (contrastRatio(a.pixel(x, y) | 0xFF000000u, b.pixel(x, y) | 0xFF000000u) >= ratio)
                ++changed;
    return changed;
}

}  // namespace painted
