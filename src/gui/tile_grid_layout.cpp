/*
 * Lays items out as square cells in a set number of columns, the cell side following the width.
 * arrange() serves both measuring (heightForWidth, sizeHint) and placing (setGeometry), so height
 * and placement count the same shown items. The layout owns its items and deletes them when
 * destroyed.
 */
#include "gui/tile_grid_layout.h"

#include <QWidget>

TileGridLayout::TileGridLayout(QWidget* parent) : QLayout(parent) {
    setSpacing(8);
    setContentsMargins(8, 8, 8, 8);
}

TileGridLayout::~TileGridLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void TileGridLayout::setColumns(int columns) {
    // At least one column, so cellSide and arrange never divide by zero; an unchanged count skips
    // the relayout.
    columns = qMax(1, columns);
    if (columns == columns_) return;
    columns_ = columns;
    invalidate();
}

int TileGridLayout::cellSide(int width) const {
    const QMargins m = contentsMargins();
    // With width 400, margins 8, spacing 8 and 4 columns: inner = 400 - 16 - 24 = 360, so each
    // side is 90.
    const int inner = width - m.left() - m.right() - (columns_ - 1) * spacing();
    return qMax(1, inner / columns_);
}

void TileGridLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* TileGridLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int TileGridLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const int side = cellSide(rect.width());
    const int gap = spacing();
    int placed = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        if (apply) {
            const int row = placed / columns_, column = placed % columns_;
            item->setGeometry(QRect(rect.left() + m.left() + column * (side + gap),
                                    rect.top() + m.top() + row * (side + gap), side, side));
        }
        ++placed;
    }
    // Rounded up: 5 shown items in 4 columns take 2 rows.
    const int rows = (placed + columns_ - 1) / columns_;
    return m.top() + m.bottom() + (rows > 0 ? rows * side + (rows - 1) * gap : 0);
}

int TileGridLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize TileGridLayout::sizeHint() const {
    return {400, heightForWidth(400)};
}

QSize TileGridLayout::minimumSize() const {
    return {columns_ * 8, 0};
}

void TileGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}
