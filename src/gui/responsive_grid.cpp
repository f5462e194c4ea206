/*
 * Lays out widgets on a 12-segment line that wraps. Each item's span is picked from its three
 * spans by comparing the reference width with the grid's own breakpoints or the program-wide ones,
 * then clamped to 1..12. Entries in items_ pair each QLayoutItem with its spans and an optional
 * fixed height. arrange walks the entries in order and starts a new line when the next span would
 * pass 12; it either places the items (setGeometry) or only measures them (heightForWidth,
 * sizeHint). Setters that change spans, breakpoints, reference width or heights call invalidate,
 * so Qt asks for a new arrangement.
 */
#include "gui/responsive_grid.h"

#include <QWidget>

// A single instance for the whole program, made on first use. Grids without breakpoints of their
// own read it on each span lookup, so a change shows at their next arrangement.
GridBreakpoints& gridBreakpoints() {
    static GridBreakpoints b;
    return b;
}

ResponsiveGridLayout::ResponsiveGridLayout(QWidget* parent) : QLayout(parent) {
    setSpacing(4);
    setContentsMargins(8, 8, 8, 8);
}

// Deletes the layout items this grid holds; deleting a widget item leaves its widget alive.
ResponsiveGridLayout::~ResponsiveGridLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void ResponsiveGridLayout::addWidget(QWidget* widget, GridSpans spans) {
    // Through QLayout::addWidget (which comes back to addItem): its items keep the widget's size
    // hints until the widget changes, where a plain QWidgetItem asks the whole panel each time
    // the grid is laid out.
    QLayout::addWidget(widget);
    // QLayout::addWidget appended the new entry through addItem with default spans, so the last
    // entry belongs to this widget.
    items_.back().spans = spans;
}

QWidget* ResponsiveGridLayout::replaceWidget(QWidget* widget, QWidget* replacement) {
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (items_[i].item->widget() != widget) continue;
        // Added at the end (the list may grow elsewhere), then moved into the place.
        QLayout::addWidget(replacement);
        // The new entry is taken off the end and its item is put into the old slot. The spans and
        // fixed height stored there therefore stay with the replacement, while the old widget's
        // item is deleted and the widget itself is handed back.
        QLayoutItem* item = items_.takeLast().item;
        delete items_[i].item;
        items_[i].item = item;
        widget->hide();
        widget->setParent(nullptr);
        replacement->show();
        invalidate();
        return widget;
    }
    // nullptr when widget is not in this grid; nothing changes then.
    return nullptr;
}

void ResponsiveGridLayout::addItem(QLayoutItem* item) {
    // New entries start with every span at 12 (a full line each) and no fixed height.
    items_.append({item, GridSpans{}, 0});
}

QLayoutItem* ResponsiveGridLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index].item : nullptr;
}

QLayoutItem* ResponsiveGridLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index).item;
    invalidate();
    return item;
}

void ResponsiveGridLayout::setBreakpoints(GridBreakpoints breakpoints) {
    breakpoints_ = breakpoints;
    invalidate();
}

void ResponsiveGridLayout::setReferenceWidth(int width) {
    if (width == referenceWidth_) return;
    referenceWidth_ = width;
    invalidate();
}

int ResponsiveGridLayout::spanAt(int index) const {
    const GridSpans& s = items_[index].spans;
    // Example with the default breakpoints: a reference width of 1000 is at least 992 but below
    // 1200, so the medium span is used. The initial reference width 0 picks the small span.
    const GridBreakpoints& b = breakpoints_ ? *breakpoints_ : gridBreakpoints();
    const int span = referenceWidth_ >= b.large    ? s.large
                     : referenceWidth_ >= b.medium ? s.medium
                                                   : s.small;
    // Spans outside 1..12 are clamped, e.g. 0 becomes 1 and 20 becomes a full line.
    return qBound(1, span, 12);
}

void ResponsiveGridLayout::setFixedItemHeight(QWidget* widget, int height) {
    for (Entry& e : items_)
        if (e.item->widget() == widget && e.fixedHeight != height) {
            e.fixedHeight = height;
            invalidate();
        }
}

int ResponsiveGridLayout::fixedItemHeight(QWidget* widget) const {
    for (const Entry& e : items_)
        if (e.item->widget() == widget) return e.fixedHeight;
    return 0;
}

int ResponsiveGridLayout::itemHeight(const Entry& e, int width) const {
    // A fixed height wins even over the item's minimum height.
    if (e.fixedHeight > 0) return e.fixedHeight;
    // width is the item's column width, so content that has a height for its width (such as a
    // wrapping label) is measured at that column width. Otherwise the size hint is used, never
    // below the minimum height.
    const int hfw = e.item->hasHeightForWidth() ? e.item->heightForWidth(width) : -1;
    const int natural = hfw >= 0 ? hfw : e.item->sizeHint().height();
    return qMax(natural, e.item->minimumSize().height());
}

// Measures the items inside rect and, with apply, also places them. Returns the height used from
// rect's top, including both vertical margins.
int ResponsiveGridLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int gap = spacing();
    // Example: a content width of 600 gives a unit of 50. An item spanning 4 at a line's start
    // gets x0 = left and x1 = left + 200, so its width is 200 - 4 = 196 with the default gap 4; it
    // is placed 2 px in, so neighbours end up a full gap apart.
    const double unit = area.width() / 12.0;
    int used = 0;        // segments taken on the current line
    int y = area.top();  // top of the current line
    int lineHeight = 0;
    bool anyOnLine = false;
    for (int i = 0; i < items_.size(); ++i) {
        const Entry& e = items_[i];
        // Hidden or otherwise empty items take no segments.
        if (e.item->isEmpty()) continue;
        const int span = spanAt(i);
        // anyOnLine keeps the first item from being pushed below an empty line.
        if (used + span > 12 && anyOnLine) {
            y += lineHeight + gap;
            used = 0;
            lineHeight = 0;
        }
        const int x0 = area.left() + qRound(used * unit);
        const int x1 = area.left() + qRound((used + span) * unit);
        const int w = qMax(0, x1 - x0 - gap);
        const int h = itemHeight(e, w);
        if (apply) e.item->setGeometry(QRect(x0 + gap / 2, y, w, h));
        lineHeight = qMax(lineHeight, h);
        used += span;
        anyOnLine = true;
    }
    // With no visible item, the height is just the two vertical margins.
    return (anyOnLine ? y + lineHeight : area.top()) - rect.top() + m.bottom();
}

int ResponsiveGridLayout::heightForWidth(int width) const {
    // Spans still come from the reference width, not from width; only the column widths, and so
    // the heights, depend on width. A zero-height rect is enough because arrange reads only its
    // top, left and width.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ResponsiveGridLayout::sizeHint() const {
    // At least 320 wide, so a grid whose reference width is still 0 hints 320.
    const int w = qMax(referenceWidth_, 320);
    return {w, heightForWidth(w)};
}

QSize ResponsiveGridLayout::minimumSize() const {
    return {200, 0};
}

void ResponsiveGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}
