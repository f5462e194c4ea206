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
    leftAligned_ = true;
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
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() && !item->spacerItem()) continue;
        width += (width > 0 ? itemGap_ : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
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
        QSize size;
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<int> widths(1, 0);
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() && !item->spacerItem()) continue;
        QSize size = item->sizeHint();
        size.setWidth(std::max(item->minimumSize().width(), std::min(size.width(), available)));
        const int gap = lines.back().empty() ? 0 : itemGap_;
        if (!lines.back().empty() && widths.back() + gap + size.width() > available) {
            lines.emplace_back();
            widths.push_back(0);
        }
        widths.back() += (lines.back().empty() ? 0 : itemGap_) + size.width();
        lines.back().push_back({item, size});
    }
    const int blockWidth = *std::max_element(widths.begin(), widths.end());
    const int left = leftAligned_ ? area.left() : area.left() + std::max(0, available - blockWidth);
    int y = area.top();
    bool first = true;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        if (!first) y += lineSpacing_;
        first = false;
        int lineHeight = 0;
        for (const Placed& p : line) lineHeight = std::max(lineHeight, p.size.height());
        int x = left;
        for (const Placed& p : line) {
            if (apply)
                p.item->setGeometry(
                    QRect(QPoint(x, y + (lineHeight - p.size.height()) / 2), p.size));
            x += p.size.width() + itemGap_;
        }
        y += lineHeight;
    }
    const QMargins m = contentsMargins();
    return y - area.top() + m.top() + m.bottom();
}
