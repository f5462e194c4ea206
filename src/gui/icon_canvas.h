#pragma once
// The canvas every icon drawn in code shares: a transparent square pixmap with a 24 × 24 logical
// grid and a round 1.8-wide pen in the icon's colour.
#include <functional>

#include <QColor>
#include <QPixmap>

class QPainter;

QPixmap paintIcon(const QColor& colour, int size, qreal devicePixelRatio,
                  const std::function<void(QPainter&)>& draw);
