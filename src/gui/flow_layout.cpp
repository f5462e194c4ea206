/*
 * Lays items out as wrapping lines in arrange, which serves both heightForWidth (measuring only)
 * and setGeometry (placing). It works in three passes: items get widths and are broken into lines,
 * expanding items share each line's spare room, then lines are stacked with lineSpacing_ between
 * them and placed by the alignment. The layout owns its items and deletes them when destroyed.
 * Hidden items are skipped, but gaps from addGap, being spacers, always count.
 */
#include "gui/flow_layout.h"

#include <algorithm>
#include <vector>

#include <QSpacerItem>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int lineSpacing)
    : QLayout(parent), lineSpacing_(lineSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addGap(int width) {
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

void FlowLayout::setLeftAligned(int gap) {
    setLineAlignment(Qt::AlignLeft, gap);
}

void FlowLayout::setLineAlignment(Qt::Alignment alignment, int gap) {
    lineAlignment_ = alignment;
    itemGap_ = gap;
    invalidate();
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty() || item->spacerItem()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // One line of everything.
    int width = 0;
    int height = 0;
    bool first = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() && !item->spacerItem()) continue;
        width += (first ? 0 : itemGap_) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        first = false;
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int available = std::max(0, area.width());
    struct Placed {
        QLayoutItem* item;
        int width;
    };
    struct Line {
        std::vector<Placed> items;
        int width = 0;
    };
    std::vector<Line> lines(1);
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() && !item->spacerItem()) continue;
        // An item is as wide as its hint but not wider than the line, and never narrower than its
        // minimum: with 200 px available, a hint of 300 and a minimum of 120 give 200, while a
        // minimum of 250 gives 250 and overruns the line.
        const int width =
            std::max(item->minimumSize().width(), std::min(item->sizeHint().width(), available));
        Line* line = &lines.back();
        // A new line starts only after the current one holds an item, so an item wider than the
        // line takes a line of its own instead of leaving an empty one.
        if (!line->items.empty() && line->width + itemGap_ + width > available) {
            lines.emplace_back();
            line = &lines.back();
        }
        line->width += (line->items.empty() ? 0 : itemGap_) + width;
        line->items.push_back({item, width});
    }

    // The room a line leaves goes to the items that expand, in turn, each up to its maximum
    // width.
    int blockWidth = 0;
    for (Line& line : lines) {
        int left = available - line.width;
        for (Placed& p : line.items) {
            if (left <= 0) break;
            if (!(p.item->expandingDirections() & Qt::Horizontal)) continue;
            const int grown = std::min(p.width + left, p.item->maximumSize().width());
            left -= grown - p.width;
            line.width += grown - p.width;
            p.width = grown;
        }
        // Measured after growth, so right alignment uses the lines' final widths.
        blockWidth = std::max(blockWidth, line.width);
    }

    int y = area.top();
    bool first = true;
    for (const Line& line : lines) {
        if (line.items.empty()) continue;
        if (!first) y += lineSpacing_;
        first = false;
        std::vector<int> heights;
        int lineHeight = 0;
        for (const Placed& p : line.items) {
            const int h = p.item->hasHeightForWidth() ? p.item->heightForWidth(p.width)
                                                      : p.item->sizeHint().height();
            heights.push_back(std::max(h, p.item->minimumSize().height()));
            lineHeight = std::max(lineHeight, heights.back());
        }
        // Centred lines each stand in the middle; otherwise the lines start together, the
        // block of them at the left or the right edge.
        int x = area.left();
        if (lineAlignment_ & Qt::AlignHCenter)
            x += std::max(0, available - line.width) / 2;
        else if (lineAlignment_ & Qt::AlignRight)
            x += std::max(0, available - blockWidth);
        for (std::size_t i = 0; i < line.items.size(); ++i) {
            const Placed& p = line.items[i];
            if (apply)
                p.item->setGeometry(
                    QRect(x, y + (lineHeight - heights[i]) / 2, p.width, heights[i]));
            x += p.width + itemGap_;
        }
        y += lineHeight;
    }
    const QMargins m = contentsMargins();
    // With no items nothing is added, and the height is just the top and bottom margins.
    return y - area.top() + m.top() + m.bottom();
}
