/*
 * Builds one breakdown section's widgets once and then refreshes them from each SectionView passed
 * to show(). The constructor stacks a gap, the header, the legend line (a flow layout of stat
 * rows) and a scroll block holding the bars line over the striped bar, then a trailing gap. show()
 * sets visibility and margins, grows the row and bar pools to the view's size, fills them by
 * position and hides the surplus. It records how many rows and bars it showed; rows() and bars()
 * return only those, and the bar count decides which bars animate on the next refresh.
 */
#include "components/breakdown_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "components/breakdown_parts.h"
#include "gui/flow_layout.h"
#include "gui/selectable_text.h"
#include "gui/wrap_label.h"

namespace {
// Room between legend entries on a line, and between the lines of a wrapped legend.
constexpr int kLegendGap = 6;
constexpr int kLegendLineGap = 2;

// Leaves a stretch as the only item, so bars inserted before it stay packed at the line's start.
QWidget* line(QWidget* parent, QHBoxLayout*& layout) {
    auto* w = new QWidget(parent);
    layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);  // keeps the line's items at its start
    return w;
}

// Starts hidden and zero high, so an unused gap adds no room to the column.
QWidget* gap(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setFixedHeight(0);
    w->hide();
    return w;
}

// A height of zero hides the gap, so the layout gives it no space.
void setGap(QWidget* w, int height) {
    w->setFixedHeight(height);
    w->setVisible(height > 0);
}
}  // namespace

BreakdownSection::BreakdownSection(QWidget* parent)
    : QWidget(parent),
      gapBefore_(gap(this)),
      header_(new WrapLabel(this)),
      block_(new LineScrollArea(this)),
      stripe_(nullptr),
      gapAfter_(gap(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(gapBefore_);

    header_->setObjectName(QStringLiteral("sectionHeader"));
    header_->setTextFormat(Qt::PlainText);
    makeSelectable(header_);
    header_->setAlignment(Qt::AlignHCenter);
    QFont f = header_->font();
    f.setPixelSize(15);
    header_->setFont(f);
    layout->addWidget(header_);

    // The legend wraps to the panel's width, so that every entry shows whole; only the bars,
    // as long as their values, may need to scroll.
    rowsLine_ = new QWidget(this);
    rowsLine_->setObjectName(QStringLiteral("sectionLegend"));
    rowsLayout_ = new FlowLayout(rowsLine_, kLegendLineGap);
    rowsLayout_->setLeftAligned(kLegendGap);
    layout->addWidget(rowsLine_);

    // Created without a parent; setWidget below gives it to the scroll area.
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    barsLine_ = line(content, barsLayout_);
    barsLine_->setFixedHeight(BreakdownBar::height);
    // Aligned left so the width set by the bar itself is not stretched by the layout.
    stripe_ = new BreakdownBar(content);
    stripe_->setStriped(true);
    stripe_->setObjectName(QStringLiteral("stripeBar"));
    lines->addWidget(barsLine_);
    lines->addWidget(stripe_, 0, Qt::AlignLeft);
    block_->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on
    block_->setObjectName(QStringLiteral("sectionBlock"));
    layout->addWidget(block_);
    layout->addWidget(gapAfter_);
}

// A hidden section returns at once and keeps its previous contents for when it shows again.
void BreakdownSection::show(const SectionView& s) {
    setVisible(s.visible);
    if (!s.visible) return;
    setGap(gapBefore_, s.gapBefore);
    setGap(gapAfter_, s.gapAfter);

    header_->setVisible(s.hasHeader);
    const QString header = QString::fromStdString(s.header);
    if (header_->text() != header) header_->setText(header);

    const bool rows = s.hasLines && !s.rows.empty();
    const bool bars = s.hasLines && !s.bars.empty();
    // Basic and crit sections pad their legend and bars by 10 all round; the others sit in the
    // panel's padded column.
    const int pad = s.inset ? 0 : 10;
    const bool block = bars || s.hasStripe;
    // The margin between the legend and the block is dropped on one side, so they are not padded
    // twice: with rows and bars and pad 10, the legend gets (10,10,10,0) and the block gets
    // (10,0,10,10).
    const QMargins legendMargins(pad, pad, pad, block ? 0 : pad);
    if (rowsLine_->contentsMargins() != legendMargins) rowsLine_->setContentsMargins(legendMargins);
    const QMargins blockMargins(pad, rows ? 0 : pad, pad, pad);
    if (block_->widget()->contentsMargins() != blockMargins)
        block_->widget()->setContentsMargins(blockMargins);
    block_->setVisible(block);

    // The pool only grows; a shorter view hides the extra rows instead of deleting them.
    while (rowPool_.size() < s.rows.size()) {
        auto* w = new StatRowWidget(rowsLine_);
        rowsLayout_->addWidget(w);
        rowPool_.push_back(w);
    }
    for (std::size_t i = 0; i < rowPool_.size(); ++i) {
        const bool shown = rows && i < s.rows.size();
        if (shown) {
            const StatRowView& r = s.rows[i];
            rowPool_[i]->setRow(QString::fromStdString(r.label), QString::fromStdString(r.value),
                                r.colour);
        }
        rowPool_[i]->setVisible(shown);
    }
    rowsLine_->setVisible(rows);
    // Zero when the lines are off, even if the view holds rows, so rows() returns nothing.
    rowsShown_ = rows ? s.rows.size() : 0;

    while (barPool_.size() < s.bars.size()) {
        auto* w = new BreakdownBar(barsLine_);
        // Inserted at the pool's size, which is the index just before the trailing stretch.
        barsLayout_->insertWidget(static_cast<int>(barPool_.size()), w, 0, Qt::AlignVCenter);
        barPool_.push_back(w);
    }
    for (std::size_t i = 0; i < barPool_.size(); ++i) {
        const bool shown = bars && i < s.bars.size();
        // A bar at a place that showed one before moves from the old width; a new one appears at
        // its width.
        if (shown) barPool_[i]->setBar(s.bars[i].colour, s.bars[i].width, i < barsShown_);
        barPool_[i]->setVisible(shown);
    }
    barsLine_->setVisible(bars);
    // The next show() compares against this: with 3 bars shown before and 5 now, bars 0 to 2
    // animate and bars 3 and 4 jump to their widths.
    barsShown_ = bars ? s.bars.size() : 0;

    // Read before setVisible below, so a stripe that was hidden jumps to its width instead of
    // animating from a stale one.
    const bool stripeWas = stripe_->isVisibleTo(this);
    if (s.hasStripe) stripe_->setBar(s.stripeColour, s.stripeWidth, stripeWas);
    stripe_->setVisible(s.hasStripe);
}

QString BreakdownSection::headerText() const {
    return header_->text();
}
bool BreakdownSection::headerShown() const {
    return header_->isVisibleTo(this);
}
bool BreakdownSection::linesShown() const {
    return rowsLine_->isVisibleTo(this) || block_->isVisibleTo(this);
}

// Only the first rowsShown_ pool entries; the hidden ones beyond them are left out.
std::vector<const StatRowWidget*> BreakdownSection::rows() const {
    return {rowPool_.begin(), rowPool_.begin() + static_cast<std::ptrdiff_t>(rowsShown_)};
}

std::vector<const BreakdownBar*> BreakdownSection::bars() const {
    return {barPool_.begin(), barPool_.begin() + static_cast<std::ptrdiff_t>(barsShown_)};
}

// Null while the stripe is hidden, so callers can test for it directly.
const BreakdownBar* BreakdownSection::stripe() const {
    return stripe_->isVisibleTo(this) ? stripe_ : nullptr;
}
