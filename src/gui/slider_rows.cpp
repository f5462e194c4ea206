/*
 * Lays out label/slider pairs in one of two modes. Side by side, the labels form a column as wide
 * as the widest label; stacked, each slider goes under its label at full width. stackedAt chooses
 * the mode from the width. arrange both measures and places the rows, heightForWidth caches its
 * measurement per width, and invalidate (called by addItem and takeAt) clears that cache. items_
 * must hold pairs in label, slider order, which addRow keeps.
 */
#include "gui/slider_rows.h"

#include <QWidget>
#include <algorithm>

namespace {
constexpr int kGap = 8;       // between a label and its slider
constexpr int kRowGap = 8;    // between rows
constexpr int kStackGap = 2;  // between a label and the slider under it
constexpr int kPreferredSlider = 200;
}  // namespace

SliderRowsLayout::SliderRowsLayout(QWidget* parent, int minSliderWidth)
    : QLayout(parent), minSliderWidth_(minSliderWidth) {
    setContentsMargins(0, 0, 0, 0);
}

SliderRowsLayout::~SliderRowsLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void SliderRowsLayout::addRow(QWidget* label, QWidget* slider) {
    // Through addWidget, whose items keep the widgets' size hints until they change.
    addWidget(label);
    addWidget(slider);
}

void SliderRowsLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* SliderRowsLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int SliderRowsLayout::labelWidth() const {
    int width = 0;
    // Steps over pairs: a trailing item without a partner is ignored, and hidden labels do not
    // count.
    for (int i = 0; i + 1 < items_.size(); i += 2)
        if (!items_[i]->isEmpty()) width = std::max(width, items_[i]->sizeHint().width());
    return width;
}

bool SliderRowsLayout::stackedAt(int width) const {
    const QMargins m = contentsMargins();
    // Example with the default minimum of 140: a widest label of 120 needs 120 + 8 + 140 = 268, so
    // at a width of 260 the rows stack.
    return labelWidth() + kGap + minSliderWidth_ > width - m.left() - m.right();
}

int SliderRowsLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // rect's full width is passed because stackedAt removes the margins itself.
    const bool stacked = stackedAt(rect.width());
    const int labelW = stacked ? area.width() : labelWidth();
    const int sliderX = stacked ? area.left() : area.left() + labelW + kGap;
    // right() is the last pixel inside the area, hence the + 1.
    const int sliderW = stacked ? area.width() : std::max(0, area.right() + 1 - sliderX);

    struct Row {
        QLayoutItem* label;
        QLayoutItem* slider;
        int labelH, sliderH, height;
    };
    std::vector<Row> rows;
    int needed = 0;
    for (int i = 0; i + 1 < items_.size(); i += 2) {
        QLayoutItem* label = items_[i];
        QLayoutItem* slider = items_[i + 1];
        // A pair is skipped only when both of its items are empty.
        if (label->isEmpty() && slider->isEmpty()) continue;
        const int labelH =
            label->hasHeightForWidth() ? label->heightForWidth(labelW) : label->sizeHint().height();
        const int sliderH = slider->sizeHint().height();
        const int h = stacked ? labelH + kStackGap + sliderH : std::max(labelH, sliderH);
        // needed counts the rows plus the gaps between them, with none before the first row.
        needed += (rows.empty() ? 0 : kRowGap) + h;
        rows.push_back({label, slider, labelH, sliderH, h});
    }
    // The returned height adds the top and bottom margins to what the rows need.
    if (!apply || rows.empty()) return needed + rect.height() - area.height();

    // Room beyond the need goes evenly around the rows.
    const int spare = std::max(0, area.height() - needed);
    const int n = static_cast<int>(rows.size());
    int y = area.top();
    for (int i = 0; i < n; ++i) {
        // The spare room is cut into n + 1 integer slices that add up to spare. Example: with
        // spare 10 and two rows, 3 goes above the first row, 3 between the rows and the remaining
        // 4 below.
        y += spare * (i + 1) / (n + 1) - spare * i / (n + 1);
        const Row& r = rows[static_cast<std::size_t>(i)];
        if (stacked) {
            r.label->setGeometry(QRect(area.left(), y, labelW, r.labelH));
            r.slider->setGeometry(QRect(sliderX, y + r.labelH + kStackGap, sliderW, r.sliderH));
        } else {
            // Side by side, label and slider are each centred vertically in the row's height, the
            // taller of the two.
            r.label->setGeometry(
                QRect(area.left(), y + (r.height - r.labelH) / 2, labelW, r.labelH));
            r.slider->setGeometry(
                QRect(sliderX, y + (r.height - r.sliderH) / 2, sliderW, r.sliderH));
        }
        y += r.height + kRowGap;
    }
    return needed + rect.height() - area.height();
}

int SliderRowsLayout::heightForWidth(int width) const {
    // Layouts ask this again and again at the same width. invalidate resets hfwWidth_, so a change
    // of items is measured afresh.
    if (width != hfwWidth_) {
        hfwWidth_ = width;
        hfwHeight_ = arrange(QRect(0, 0, width, 0), false);
    }
    return hfwHeight_;
}

void SliderRowsLayout::invalidate() {
    hfwWidth_ = -1;
    QLayout::invalidate();
}

QSize SliderRowsLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    // The preferred width gives the sliders 200 px beside the widest label.
    const int width = labelWidth() + kGap + kPreferredSlider + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize SliderRowsLayout::minimumSize() const {
    // The height of side-by-side rows: where they stack, the height for the width asks more.
    const QMargins m = contentsMargins();
    const int width = std::max(labelWidth(), minSliderWidth_) + m.left() + m.right();
    // A very large width makes arrange measure the side-by-side mode.
    return {width, heightForWidth(QWIDGETSIZE_MAX / 2)};
}

void SliderRowsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}
