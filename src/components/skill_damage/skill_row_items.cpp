/*
 * Builds the widgets that show skill panel rows and the column that holds them. RowColumn turns a
 * list of RowView entries into RowItem widgets, reusing the item at a position when its kind
 * matches and replacing it otherwise. That reuse keeps label state and running bar animations
 * across refreshes. Each kind copies its view into SelectableLabels and BarStacks, touching a
 * widget mostly when a value changed. A tile spans the rows that follow it, filling a header
 * column and a body that is only updated while open; a closed tile marks itself stale and, once
 * opened, requests a refresh through RowLabels::refresh.
 */
#include "components/skill_damage/skill_row_items.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "components/breakdown_parts.h"
#include "gui/selectable_text.h"
#include "panels/material_colors.h"
#include "panels/text_ink.h"
#include "utils/delays.h"

namespace skillpanel {

namespace {

// Pixel size for every row text made by textLabel.
constexpr int kTextPx = 15;

// With the default of false the label stays on one line; RowHead passes true for its title.
SelectableLabel* textLabel(QWidget* parent, bool wrap = false) {
    auto* l = new SelectableLabel(parent, wrap);
    QFont f = l->font();
    f.setPixelSize(kTextPx);
    l->setFont(f);
    return l;
}

// Accessibility hears of a name only when it changes.
void setName(QWidget* w, const QString& name) {
    if (w->accessibleName() != name) w->setAccessibleName(name);
}

// Comparing first avoids a relayout request for an unchanged text.
void setText(QLabel* l, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (l->text() != t) l->setText(t);
}

// Each channel, alpha included, moves linearly from a to b: t 0 gives a, t 1 gives b, and a red of
// 0 to 200 at t 0.25 gives 50.
QColor blend(Rgb a, Rgb b, double t) {
    const QColor ca = QColor::fromRgba(a), cb = QColor::fromRgba(b);
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(mix(ca.red(), cb.red()), mix(ca.green(), cb.green()), mix(ca.blue(), cb.blue()),
                  mix(ca.alpha(), cb.alpha()));
}

// The bars of a row, which scroll sideways when they are wider than the panel, below the row's
// texts, which wrap to the panel's width instead.
QWidget* scrolledContent(RowItem* item, RowHead* head, QVBoxLayout*& lines) {
    // The head goes above a LineScrollArea; the caller parents its bars to the returned content
    // widget and adds them to `lines`, which is set here.
    auto* outer = new QVBoxLayout(item);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(head);
    auto* area = new LineScrollArea(item);
    area->setObjectName(QStringLiteral("rowScroll"));
    auto* content = new QWidget;
    lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(content);
    content->setAutoFillBackground(false);
    outer->addWidget(area);
    return content;
}

class SpacerItem : public RowItem {
  public:
    explicit SpacerItem(QWidget* parent) : RowItem(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    RowKind kind() const override { return RowKind::spacer; }
    // Only the first row is read; the height is reset only when the current or maximum height
    // differs, sparing a relayout.
    void showRows(std::span<const RowView> rows, const RowLabels&) override {
        if (height() != rows[0].height || maximumHeight() != rows[0].height)
            setFixedHeight(rows[0].height);
    }
};

class TextLineItem : public RowItem {
  public:
    explicit TextLineItem(QWidget* parent) : RowItem(parent) {
        // A head with no parts: only its wrapping title.
        auto* head = new RowHead(0, this);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(head);
        label_ = head->title();
        label_->setTextColour(mc::black);
    }
    RowKind kind() const override { return RowKind::textLine; }
    void showRows(std::span<const RowView> rows, const RowLabels&) override {
        setText(label_, rows[0].title);
        setName(this, label_->text());
    }
    QString titleText() const override { return label_->text(); }

  private:
    SelectableLabel* label_;
};

class BarLineItem : public RowItem {
  public:
    explicit BarLineItem(QWidget* parent) : RowItem(parent), bar_(new BarStack(1, this)) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(bar_);
        // The stretch keeps the bar at its own width on the left.
        l->addStretch(1);
    }
    RowKind kind() const override { return RowKind::barLine; }
    void showRows(std::span<const RowView> rows, const RowLabels&) override {
        // The first show jumps straight to the width because shown_ is still false; every later
        // one animates.
        bar_->setBars({&rows[0].widths[0], 1}, {&rows[0].colours[0], 1}, shown_);
        shown_ = true;
    }

  private:
    BarStack* bar_;
    bool shown_ = false;
};

class StatBarItem : public RowItem {
  public:
    explicit StatBarItem(QWidget* parent) : RowItem(parent) {
        auto* head = new RowHead(0, this);
        label_ = head->title();
        label_->setTextColour(mc::black);
        QVBoxLayout* lines = nullptr;
        QWidget* content = scrolledContent(this, head, lines);
        bar_ = new BarStack(1, content);
        lines->addWidget(bar_);
    }
    RowKind kind() const override { return RowKind::statBar; }
    void showRows(std::span<const RowView> rows, const RowLabels&) override {
        setText(label_, rows[0].title);
        setName(this, label_->text());
        bar_->setBars({&rows[0].widths[0], 1}, {&rows[0].colours[0], 1}, shown_);
        shown_ = true;
    }
    QString titleText() const override { return label_->text(); }

  private:
    SelectableLabel* label_;
    BarStack* bar_;
    bool shown_ = false;
};

class ReactionItem : public RowItem {
  public:
    explicit ReactionItem(QWidget* parent) : RowItem(parent) {
        auto* head = new RowHead(0, this);
        label_ = head->title();
        label_->setTextColour(mc::black);
        // Sets lines_, which addPair fills later.
        content_ = scrolledContent(this, head, lines_);
    }
    RowKind kind() const override { return RowKind::reaction; }
    void showRows(std::span<const RowView> rows, const RowLabels&) override {
        const RowView& r = rows[0];
        setText(label_, r.title);
        setName(this, label_->text());
        const std::span<const PairView> pairs = r.shownPairs();
        while (pairs_.size() < pairs.size()) addPair();
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            Pair& p = pairs_[i];
            const bool shown = i < pairs.size();
            // A gap goes above every shown pair except the first.
            p.gap->setVisible(shown && i > 0);
            p.line->setVisible(shown);
            p.bar->setVisible(shown);
            if (!shown) continue;
            p.gap->setFixedHeight(r.pairGap);
            setText(p.label, pairs[i].label);
            setText(p.value, pairs[i].text);
            if (p.colour != pairs[i].colour) {
                p.colour = pairs[i].colour;
                p.value->setTextColour(p.colour);
            }
            // Each pair has its own one-bar stack, animated after its first show.
            p.bar->setBars({&pairs[i].width, 1}, {&pairs[i].colour, 1}, p.shown);
            p.shown = true;
        }
    }
    QString titleText() const override { return label_->text(); }

  private:
    struct Pair {
        QWidget* gap;
        QWidget* line;
        SelectableLabel* label;
        SelectableLabel* value;
        BarStack* bar;
        Rgb colour = 1;
        bool shown = false;
    };
    void addPair() {
        Pair p{};
        // Every pair widget is a child of content_ or of the pair's line, so it goes when the item
        // is deleted.
        p.gap = new QWidget(content_);
        p.line = new QWidget(content_);
        auto* h = new QHBoxLayout(p.line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        p.label = textLabel(p.line);
        p.label->setTextColour(mc::black);
        p.value = textLabel(p.line);
        h->addWidget(p.label);
        h->addWidget(p.value);
        h->addStretch(1);
        p.bar = new BarStack(1, content_);
        lines_->addWidget(p.gap);
        lines_->addWidget(p.line);
        lines_->addWidget(p.bar);
        pairs_.push_back(p);
    }
    QWidget* content_;
    QVBoxLayout* lines_ = nullptr;
    SelectableLabel* label_;
    std::vector<Pair> pairs_;
};

// Returns a new item of the row's kind; any kind value outside the switch gets a spacer.
RowItem* makeItem(RowKind kind, QWidget* parent) {
    switch (kind) {
        case RowKind::spacer:
            return new SpacerItem(parent);
        case RowKind::triple:
            return new TripleItem(parent);
        case RowKind::statBar:
            return new StatBarItem(parent);
        case RowKind::textLine:
            return new TextLineItem(parent);
        case RowKind::barLine:
            return new BarLineItem(parent);
        case RowKind::reaction:
            return new ReactionItem(parent);
        case RowKind::tile:
            return new TileItem(parent);
    }
    return new SpacerItem(parent);
}

}  // namespace

// ---- SelectableLabel ----

SelectableLabel::SelectableLabel(QWidget* parent, bool wrap) : WrapLabel(parent) {
    // Plain text so row texts are never read as markup.
    setWordWrap(wrap);
    setTextFormat(Qt::PlainText);
    makeSelectable(this);
}

void SelectableLabel::setTextColour(Rgb colour) {
    colour_ = colour;
    applyColour();
}

void SelectableLabel::applyColour() {
    // The panel's colours are those of its bars, many of them too light to read as text on the
    // box: text takes the darker shade of the colour that reads there.
    QPalette p = palette();
    // A zero colour means no colour of its own: the label takes the application palette's text
    // colour.
    p.setColor(QPalette::WindowText,
               colour_ ? QColor::fromRgba(textInk(colour_, kSkillCardSurface))
                       : QGuiApplication::palette().color(QPalette::WindowText));
    setPalette(p);
}

void SelectableLabel::changeEvent(QEvent* event) {
    WrapLabel::changeEvent(event);
    // A new style sheet puts back the palette the label had when it was first styled.
    if (event->type() == QEvent::StyleChange) applyColour();
}

// ---- BarStack ----

BarStack::BarStack(int bars, QWidget* parent)
    : QWidget(parent), count_(std::clamp(bars, 1, 3)), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("barStack"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The ease-in curve: cubic Bézier (0.42, 0) (1, 1).
    QEasingCurve easeIn(QEasingCurve::BezierSpline);
    easeIn.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    animation_->setEasingCurve(easeIn);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    // Each animation step stores the eased progress and repaints.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
    });
}

void BarStack::setBars(std::span<const double> widths, std::span<const Rgb> colours, bool animate) {
    std::array<double, 3> to{};
    std::array<Rgb, 3> colourTo{};
    // Widths beyond the bar count are ignored, and bars without a width stay at 0 with a zero
    // colour.
    for (int i = 0; i < count_ && i < static_cast<int>(widths.size()); ++i) {
        // A negative or NaN width draws nothing; a huge one stops at the widget size limit.
        const double w = widths[static_cast<std::size_t>(i)];
        to[static_cast<std::size_t>(i)] =
            std::isfinite(w) ? std::clamp(w, 0.0, 16'000'000.0) : (w > 0 ? 16'000'000.0 : 0.0);
        colourTo[static_cast<std::size_t>(i)] = colours[static_cast<std::size_t>(i)];
    }
    // An identical target keeps any running animation going instead of restarting it.
    if (to == to_ && colourTo == colourTo_) return;
    // Start from what is on screen now, also in the middle of an animation.
    for (int i = 0; i < count_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // shownWidth still uses the old targets and progress, so the next animation begins where
        // the bars are now drawn.
        from_[k] = shownWidth(i);
        colourFrom_[k] = blend(colourFrom_[k], colourTo_[k], progress_).rgba();
    }
    // Named for growth, but true whenever the rounded-up longest target changes either way; 120.2
    // to 120.9 both round to 121 and trigger no relayout.
    const bool grows = std::ceil(*std::max_element(to.begin(), to.end())) !=
                       std::ceil(*std::max_element(to_.begin(), to_.end()));
    to_ = to;
    colourTo_ = colourTo;
    animation_->stop();
    // Animates only when asked and the configured duration is positive; otherwise progress 1 shows
    // the targets at once.
    if (animate && delays().barAnimationMs > 0) {
        progress_ = 0;
        animation_->setDuration(delays().barAnimationMs);
        animation_->start();
    } else {
        progress_ = 1;
    }
    if (grows) updateGeometry();
    update();
}

double BarStack::shownWidth(int i) const {
    const auto k = static_cast<std::size_t>(i);
    // Linear in progress; the easing is already applied to progress by the animation.
    return from_[k] + (to_[k] - from_[k]) * progress_;
}

QSize BarStack::sizeHint() const {
    // The line is as long as the longest bar's target, so the row scrolls to it at once.
    const double w = *std::max_element(to_.begin(), to_.end());
    // The hint ignores the animation, so the widget gets its final width straight away.
    return {static_cast<int>(std::ceil(w)), barHeight};
}

void BarStack::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The last bar is at the back (the largest value), the first in front.
    for (int i = count_ - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        const double w = shownWidth(i);
        if (w <= 0) continue;
        const QColor c = blend(colourFrom_[k], colourTo_[k], progress_);
        // A fully transparent blend is skipped rather than painted.
        if (c.alpha() == 0) continue;
        p.fillRect(QRectF(0, 0, w, barHeight), c);
    }
}

// ---- RowHead ----

RowHead::RowHead(int parts, QWidget* parent) : QWidget(parent), title_(textLabel(this, true)) {
    setObjectName(QStringLiteral("rowHead"));
    // Not fixed: a fixed height would be the one-line height of the size hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < parts; ++i) {
        // Each part is a name and a value label side by side; names are always black.
        Part p{textLabel(this), textLabel(this)};
        p.name->setTextColour(mc::black);
        parts_.push_back(p);
    }
}

// One routine serves both measuring (apply false) and placing, so heightForWidth and the real
// geometry cannot disagree. The title takes the full width; parts then flow left to right below
// it. At width 200 with two parts 120 wide, the second would end at 240 and starts a new line.
int RowHead::arrange(int width, bool apply) const {
    const int titleHeight = title_->heightForWidth(width);
    if (apply) title_->setGeometry(0, 0, width, titleHeight);
    int y = titleHeight, x = 0, lineHeight = 0;
    for (const Part& p : parts_) {
        const QSize name = p.name->sizeHint(), value = p.value->sizeHint();
        const int partWidth = name.width() + value.width();
        const int partHeight = std::max(name.height(), value.height());
        // x > 0 lets a part wider than the whole width sit alone on its line rather than push to a
        // new line forever.
        if (x > 0 && x + partWidth > width) {
            y += lineHeight;
            x = lineHeight = 0;
        }
        if (apply) {
            p.name->setGeometry(x, y, name.width(), partHeight);
            p.value->setGeometry(x + name.width(), y, value.width(), partHeight);
        }
        x += partWidth;
        lineHeight = std::max(lineHeight, partHeight);
    }
    // The height of the last line of parts is added, since it has not been added to y yet.
    return y + lineHeight;
}

int RowHead::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize RowHead::sizeHint() const {
    // Everything on one line each: the title, then the parts.
    const QSize title = title_->sizeHint();
    int width = 0, height = 0;
    for (const Part& p : parts_) {
        width += p.name->sizeHint().width() + p.value->sizeHint().width();
        height = std::max({height, p.name->sizeHint().height(), p.value->sizeHint().height()});
    }
    return {std::max(title.width(), width), title.height() + height};
}

QSize RowHead::minimumSizeHint() const {
    // A part is never split; the title wraps to any width.
    int width = 0;
    for (const Part& p : parts_)
        width = std::max(width, p.name->sizeHint().width() + p.value->sizeHint().width());
    return {width, sizeHint().height()};
}

bool RowHead::event(QEvent* event) {
    // A label's new text asks its parent for a new layout; texts that changed while the row was
    // hidden (in a closed tile) asked nobody.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) place();
    return QWidget::event(event);
}

void RowHead::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void RowHead::place() {
    // Places the children at the current width and compares the height this needs with the last
    // height reported.
    const int needed = arrange(width(), true);
    // The layout around may have answered from a height it heard before the texts changed. More
    // height than needed (beside a taller arrow) leaves room below the texts, and a narrowest
    // width that still fits changes nothing around: neither is a reason to lay the panel out.
    if (needed != toldHeight_ || height() < needed || minimumSizeHint().width() > width()) {
        toldHeight_ = needed;
        updateGeometry();
    }
}

// ---- RowColumn ----

RowColumn::RowColumn(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void RowColumn::showRows(std::span<const RowView> rows, const RowLabels& labels) {
    std::size_t pos = 0;
    // pos counts items and i counts rows; a tile takes itself plus extent rows. For [triple, tile
    // with extent 2, a, b, spacer] the items are triple, then the tile with rows 1–3, then the
    // spacer.
    for (std::size_t i = 0; i < rows.size(); ++pos) {
        const RowView& r = rows[i];
        const std::size_t span = 1 + (r.kind == RowKind::tile ? r.extent : 0);
        // After the removal the next item may match and be reused: with items [A, X, B] and rows
        // [A, B], only X is deleted.
        if (pos < items_.size() && items_[pos]->kind() != r.kind) {
            // Another kind at this place: the old item goes, its state with it.
            layout_->removeWidget(items_[pos]);
            delete items_[pos];
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
            ++replacements_;
        }
        if (pos == items_.size() || items_[pos]->kind() != r.kind) {
            RowItem* item = makeItem(r.kind, this);
            layout_->insertWidget(static_cast<int>(pos), item);
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), item);
        }
        // The subspan is clamped so a tile whose extent runs past the end gets only the rows that
        // exist.
        items_[pos]->showRows(rows.subspan(i, std::min(span, rows.size() - i)), labels);
        i += span;
    }
    // Items beyond the last row are deleted.
    while (items_.size() > pos) {
        layout_->removeWidget(items_.back());
        delete items_.back();
        items_.pop_back();
    }
}

// ---- TripleItem ----

TripleItem::TripleItem(QWidget* parent) : RowItem(parent) {
    setObjectName(QStringLiteral("damageRow"));
    // Three parts, each naming one of the three values.
    head_ = new RowHead(3, this);
    QVBoxLayout* lines = nullptr;
    QWidget* content = scrolledContent(this, head_, lines);
    bars_ = new BarStack(3, content);
    lines->addWidget(bars_);
}

void TripleItem::showRows(std::span<const RowView> rows, const RowLabels& labels) {
    const RowView& r = rows[0];
    setText(head_->title(), r.title);
    if (titleColour_ != r.titleColour) {
        titleColour_ = r.titleColour;
        head_->title()->setTextColour(titleColour_);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // The names come from the shared value labels, so a locale change updates every row.
        if (head_->name(i)->text() != labels.value[i]) head_->name(i)->setText(labels.value[i]);
        setText(head_->value(i), r.texts[i]);
        if (valueColours_[i] != r.colours[i]) {
            valueColours_[i] = r.colours[i];
            head_->value(i)->setTextColour(valueColours_[i]);
        }
    }
    // The stack holds the critical bar at the back, then expectation, then non-critical.
    const std::array<double, 3> widths = {r.widths[0], r.widths[1], r.widths[2]};
    bars_->setBars(widths, r.colours, shown_);
    shown_ = true;
    setName(this, head_->title()->text());
}

QString TripleItem::titleText() const {
    return head_->title()->text();
}

QString TripleItem::valueText(int i) const {
    return head_->value(static_cast<std::size_t>(i))->text();
}

// ---- TileItem ----

TileItem::TileItem(QWidget* parent)
    : RowItem(parent),
      header_(new QWidget(this)),
      title_(new RowColumn(header_)),
      arrow_(new QToolButton(header_)),
      body_(new RowColumn(this)) {
    setObjectName(QStringLiteral("skillTile"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* h = new QHBoxLayout(header_);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(title_, 1);
    arrow_->setObjectName(QStringLiteral("tileArrow"));
    arrow_->setAutoRaise(true);
    arrow_->setCursor(Qt::PointingHandCursor);
    h->addWidget(arrow_, 0, Qt::AlignVCenter);
    layout->addWidget(header_);
    layout->addWidget(body_);
    connect(arrow_, &QToolButton::clicked, this, [this] { setOpen(!open_); });
    // Starts closed with a down arrow; the first showRows sets the real starting state.
    body_->hide();
    arrow_->setArrowType(Qt::DownArrow);
}

void TileItem::showOpen(bool open) {
    open_ = open;
    // Children that missed refreshes stay hidden until the refresh they asked for.
    body_->setVisible(open && !stale_);
    arrow_->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
}

void TileItem::setOpen(bool open) {
    showOpen(open);
    // Opening a stale tile requests a refresh; that run's showRows fills the body and only then
    // shows it.
    if (open && stale_ && refresh_) refresh_();
}

void TileItem::showRows(std::span<const RowView> rows, const RowLabels& labels) {
    const RowView& t = rows[0];
    // Stored on every show, so the latest callback is the one setOpen uses.
    refresh_ = labels.refresh;
    // At most extent rows can belong to the header; the rest of the span is the body.
    const std::size_t titleRows =
        std::min<std::size_t>(static_cast<std::size_t>(t.titleRows), t.extent);
    title_->showRows(rows.subspan(1, titleRows), labels);
    // The children of a closed tile wait until it opens: most of a panel's rows are in closed
    // tiles, and nobody sees them.
    if (!built_) {
        built_ = true;
        open_ = t.startsOpen;  // the starting state, taken once; afterwards it is the user's
    }
    // A closed tile skips its body this time, so the body is out of date until the tile opens and
    // refreshes.
    stale_ = !open_;
    if (open_) body_->showRows(rows.subspan(1 + titleRows, t.extent - titleRows), labels);
    showOpen(open_);
    // The arrow is named after the tile's title for accessibility.
    setName(arrow_, titleText());
}

QString TileItem::titleText() const {
    // The first header item with a non-empty title gives the tile's title; spacers and bar lines
    // have none.
    for (const RowItem* item : title_->items())
        if (!item->titleText().isEmpty()) return item->titleText();
    return {};
}

void TileItem::mousePressEvent(QMouseEvent* event) {
    // A press on the title outside its texts opens or closes the tile, as the arrow does.
    if (header_->geometry().contains(event->position().toPoint())) {
        setOpen(!open_);
        event->accept();
        return;
    }
    RowItem::mousePressEvent(event);
}

}  // namespace skillpanel
