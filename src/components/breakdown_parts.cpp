#include "components/breakdown_parts.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/focus_ring.h"
#include "gui/selectable_text.h"
#include "utils/delays.h"

namespace {
constexpr int kLegendPixelSize = 12;
}  // namespace

LegendText::LegendText(QWidget* parent) : WrapLabel(parent) {
    setTextFormat(Qt::PlainText);
    makeSelectable(this);
    // 12 px: at 10 the legend could not be read. The height follows the font (a CJK font needs a
    // taller line).
    QFont f = font();
    f.setPixelSize(kLegendPixelSize);
    setFont(f);
}

QSize LegendText::sizeHint() const {
    // A wrapping label would offer a narrower, several-line shape even where one line fits; a
    // legend entry asks for its one line and wraps only when its line has less room.
    const QRect line = fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                  Qt::AlignLeft | Qt::AlignTop, text());
    const QMargins m = contentsMargins();
    const int pad = 2 * margin();
    return {line.width() + m.left() + m.right() + pad, line.height() + m.top() + m.bottom() + pad};
}

Swatch::Swatch(QWidget* parent) : QWidget(parent) {
    setFixedSize(side, side);
}

void Swatch::setColour(Rgb colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    update();
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(colour_));
}

StatRowWidget::StatRowWidget(QWidget* parent)
    : QWidget(parent),
      swatch_(new Swatch(this)),
      label_(new LegendText(this)),
      value_(new LegendText(this)) {
    setObjectName(QStringLiteral("statRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(swatch_, 0, Qt::AlignVCenter);
    layout->addSpacing(2);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(label_);
    texts->addWidget(value_);
    layout->addLayout(texts);
    // As wide as the texts' one line where the line has room; narrower (the texts wrap) where
    // it has not.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatRowWidget::setRow(const QString& label, const QString& value, Rgb colour) {
    if (label_->text() != label) label_->setText(label);
    if (value_->text() != value) value_->setText(value);
    // The colour goes with the entry: a row reused for another entry takes that entry's colour.
    swatch_->setColour(colour);
    setAccessibleName(label + QLatin1Char(' ') + value);
}

QString StatRowWidget::label() const {
    return label_->text();
}
QString StatRowWidget::value() const {
    return value_->text();
}
QRect StatRowWidget::swatchRect() const {
    return swatch_->geometry();
}

BreakdownBar::BreakdownBar(QWidget* parent)
    : QWidget(parent), animation_(new QPropertyAnimation(this, "barWidth", this)) {
    setObjectName(QStringLiteral("statBar"));
    setFixedSize(0, height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_->setEasingCurve(QEasingCurve::InCubic);
}

void BreakdownBar::setBar(Rgb colour, double width, bool animate) {
    if (colour_ != colour) {
        colour_ = colour;
        update();
    }
    if (width == target_ && (animation_->state() == QAbstractAnimation::Running || width_ == width))
        return;
    target_ = width;
    animation_->stop();
    if (!animate || delays().barAnimationMs <= 0) {
        setBarWidth(width);
        return;
    }
    animation_->setDuration(delays().barAnimationMs);
    animation_->setStartValue(width_);
    animation_->setEndValue(width);
    animation_->start();
}

void BreakdownBar::setStriped(bool striped) {
    striped_ = striped;
    update();
}

void BreakdownBar::setBarWidth(double w) {
    width_ = w;
    // A bar is as long as its value: the line grows with it (and scrolls where it may).
    const int px = static_cast<int>(std::ceil(std::max(0.0, w)));
    if (px != this->width()) setFixedWidth(px);
    update();
}

void BreakdownBar::paintEvent(QPaintEvent*) {
    if (width_ <= 0) return;
    QPainter p(this);
    const QRectF box(0, 0, width_, height);
    if (!striped_) {
        p.fillRect(box, QColor::fromRgba(colour_));
        return;
    }
    // Diagonal stripes: white, then the colour, with a hard edge in the middle of each period. The
    // period runs from alignment (0.5, 0.5) to (0.6, 0.8) of the box.
    const QPointF from(box.width() * 0.75, box.height() * 0.75);
    const QPointF to(box.width() * 0.8, box.height() * 0.9);
    QLinearGradient g(from, to);
    g.setSpread(QGradient::RepeatSpread);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.5, Qt::white);
    g.setColorAt(0.5001, QColor::fromRgba(colour_));
    g.setColorAt(1, QColor::fromRgba(colour_));
    p.fillRect(box, g);
}

LineScrollArea::LineScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    showFocusRing(this);
}

QSize LineScrollArea::sizeHint() const {
    const QWidget* w = widget();
    if (!w) return {0, 0};
    const QSize content = w->sizeHint().expandedTo(w->minimumSizeHint());
    const bool scrolls = content.width() > viewport()->width() && viewport()->width() > 0;
    // The bar's height is asked once per style: through a style sheet it costs more than the
    // rest of a line's layout.
    if (scrollBarHeight_ < 0 || scrollBarStyle_ != horizontalScrollBar()->style()) {
        scrollBarStyle_ = horizontalScrollBar()->style();
        scrollBarHeight_ = horizontalScrollBar()->sizeHint().height();
    }
    return {content.width(), content.height() + (scrolls ? scrollBarHeight_ : 0)};
}

QSize LineScrollArea::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

bool LineScrollArea::event(QEvent* event) {
    if (event->type() == QEvent::StyleChange) scrollBarHeight_ = -1;
    return QScrollArea::event(event);
}

bool LineScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // Only the height matters around (the area takes the width it is given, and scrolls): a
    // new height lays the panel out again, new bar lengths do not.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        setFixedHeight(sizeHint().height());
    return QScrollArea::eventFilter(watched, event);
}

void LineScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    const int h = sizeHint().height();
    if (h != height()) setFixedHeight(h);
}
