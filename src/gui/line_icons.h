#pragma once
// Small outlined icons drawn in code (the program ships no icon font): each is drawn on a
// 24-unit grid with round strokes, in one colour, at any size.
#include <QColor>
#include <QPixmap>

enum class LineIcon {
    web,
    movie,
    trophy,
    toolbox,
    source,
    language,
    shortcut,
    coffee,
    bell,
    search,
    download,
};

// The icon at `size` logical pixels for a screen of `devicePixelRatio`.
QPixmap lineIconPixmap(LineIcon icon, const QColor& colour, int size = 24,
                       qreal devicePixelRatio = 1.0);
