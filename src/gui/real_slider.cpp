#include "gui/real_slider.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {
// Integer units of one division: fine enough that a value between two stops stands at its
// own place on a slider a few hundred pixels wide.
constexpr int kUnitsWanted = 1000;
// Between the value bubble and the handle it belongs to.
constexpr int kBubbleGap = 4;

// The span of a continuous slider that runs between whole numbers (the enemy level, 1 to 100),
// or 0. Such a slider counts a whole number of units per step of one, so that a key moves it
// from one whole number to the next.
int wholeSpan(const SliderScale& s) {
    const double span = s.to - s.from;
    if (!s.continuous() || !(span >= 1) || span > kUnitsWanted || span != std::trunc(span))
        return 0;
    return static_cast<int>(span);
}
}  // namespace

RealSlider::RealSlider(SliderScale scale, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), scale_(scale) {
    applyScale();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    value_ = scale_.from;
    connect(this, &QAbstractSlider::actionTriggered, this, &RealSlider::onAction);
}

void RealSlider::setScale(SliderScale scale) {
    if (scale == scale_) return;
    scale_ = scale;
    applyScale();
    showHandle(value_);
}

void RealSlider::applyScale() {
    programmatic_ = true;
    setRange(0, units());
    const int whole = wholeSpan(scale_);
    const int division = whole > 0             ? units() / whole
                         : scale_.continuous() ? std::max(1, units() / 100)
                                               : units() / scale_.divisions;
    setSingleStep(division);
    setPageStep(division);
    programmatic_ = false;
}

int RealSlider::units() const {
    if (const int whole = wholeSpan(scale_); whole > 0)
        return whole * ((kUnitsWanted + whole - 1) / whole);
    if (scale_.continuous()) return kUnitsWanted;
    return scale_.divisions * std::max(1, kUnitsWanted / scale_.divisions);
}

int RealSlider::toUnits(double position) const {
    const double span = scale_.to - scale_.from;
    if (!(span > 0) || std::isnan(position)) return 0;
    const double t = std::clamp((position - scale_.from) / span, 0.0, 1.0);
    return static_cast<int>(std::lround(t * units()));
}

double RealSlider::fromUnits(int u) const {
    if (!scale_.continuous()) {
        const int perDivision = units() / scale_.divisions;
        if (u % perDivision == 0) return scale_.stop(u / perDivision);  // exactly the stop
    }
    // Multiplied before it is divided: a whole number of a whole-span slider comes out exactly.
    return static_cast<double>(u) * (scale_.to - scale_.from) / units() + scale_.from;
}

double RealSlider::handlePosition() const {
    return fromUnits(sliderPosition());
}

void RealSlider::showHandle(double position) {
    programmatic_ = true;
    setValue(toUnits(position));
    programmatic_ = false;
    placeBubble();
}

void RealSlider::setRealValue(double value) {
    if (!scale_.continuous() && value_ != value && std::trunc(value_) == value &&
        scale_.snap(value_) == value_)
        return;  // the handle stays on the stop the user chose
    value_ = value;
    showHandle(value);
}

void RealSlider::moveTo(double position) {
    const double stop = scale_.snap(position);
    showHandle(stop);
    if (stop == value_) return;
    value_ = stop;
    emit moved(stop);
}

void RealSlider::onAction(int) {
    // Called with the position the action proposes, before Qt takes it as the value.
    if (programmatic_) return;
    // A key or drag that cannot move the handle (it stands at the end that a pasted value
    // beyond the range is drawn at) changes nothing: it must not write the end over the value.
    if (sliderPosition() == value()) return;
    const double proposed = fromUnits(sliderPosition());
    programmatic_ = true;
    setSliderPosition(toUnits(scale_.snap(proposed)));
    programmatic_ = false;
    const double stop = scale_.snap(proposed);
    placeBubble();
    if (stop == value_) return;
    value_ = stop;
    emit moved(stop);
}

void RealSlider::setValueLabel(const QString& text) {
    valueLabel_ = text;
    if (bubble_) {
        bubble_->setText(text);
        bubble_->adjustSize();
        placeBubble();
    }
}

void RealSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        if (!handle.contains(event->position().toPoint())) {
            // A tap on the track jumps there; the press then holds the handle for a drag.
            const QRect groove =
                style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
            const int span = std::max(1, groove.width() - handle.width());
            const int x = event->position().toPoint().x() - groove.x() - handle.width() / 2;
            moveTo(fromUnits(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span)));
        }
    }
    QSlider::mousePressEvent(event);
    if (isSliderDown() && !valueLabel_.isEmpty()) {
        if (!bubble_) {
            bubble_ = new QLabel(window());
            bubble_->setObjectName(QStringLiteral("sliderValueBubble"));
            bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
            bubble_->setAlignment(Qt::AlignCenter);
        }
        bubble_->setText(valueLabel_);
        bubble_->adjustSize();
        bubble_->show();
        bubble_->raise();
        findNeighbours();
        placeBubble();
    }
}

void RealSlider::mouseMoveEvent(QMouseEvent* event) {
    QSlider::mouseMoveEvent(event);
    placeBubble();
}

void RealSlider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (bubble_) bubble_->hide();
}

void RealSlider::hideEvent(QHideEvent* event) {
    if (bubble_) bubble_->hide();
    QSlider::hideEvent(event);
}

void RealSlider::findNeighbours() {
    neighbours_.clear();
    QWidget* host = bubble_->parentWidget();
    // Far enough around the slider for every place the bubble may take.
    const int reach = bubble_->width() + bubble_->height() + 2 * kBubbleGap;
    const QRect near =
        QRect(mapTo(host, QPoint(0, 0)), size()).adjusted(-reach, -reach, reach, reach);
    for (QWidget* w : host->findChildren<QWidget*>()) {
        if (w == this || w == bubble_ || !w->isVisible() || w->isAncestorOf(this)) continue;
        const QPoint at = w->mapTo(host, QPoint(0, 0));
        if (!near.intersects(QRect(at, w->size()))) continue;
        // A control, or a widget that paints something of its own; a box of other widgets (a
        // card, a column) may be covered where its children leave it free.
        const QObjectList& children = w->children();
        const bool leaf = std::none_of(children.begin(), children.end(), [](const QObject* c) {
            return c->isWidgetType() && static_cast<const QWidget*>(c)->isVisible();
        });
        if (!leaf && w->focusPolicy() == Qt::NoFocus) continue;
        const QRegion shown = w->visibleRegion();
        if (!shown.isEmpty()) neighbours_.append(shown.boundingRect().translated(at));
    }
}

void RealSlider::placeBubble() {
    if (!bubble_ || !bubble_->isVisible()) return;
    QWidget* host = bubble_->parentWidget();
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = QRect(mapTo(host, QPoint(0, 0)), size())
                             .intersected(style()
                                              ->subControlRect(QStyle::CC_Slider, &opt,
                                                               QStyle::SC_SliderHandle, this)
                                              .translated(mapTo(host, QPoint(0, 0))));
    const QSize s = bubble_->size();
    const int centreX = handle.center().x() - s.width() / 2;
    const int centreY = handle.center().y() - s.height() / 2;
    // Above the handle where that is free; else under it, else beside it on the slider's own
    // track (a row of sliders leaves little room between them).
    const QRect places[] = {
        {QPoint(centreX, handle.top() - kBubbleGap - s.height()), s},
        {QPoint(centreX, handle.bottom() + 1 + kBubbleGap), s},
        {QPoint(handle.right() + 1 + kBubbleGap, centreY), s},
        {QPoint(handle.left() - kBubbleGap - s.width(), centreY), s},
    };
    const auto covered = [this](const QRect& r) {
        qint64 area = 0;
        for (const QRect& n : neighbours_) {
            const QRect both = n.intersected(r);
            area += qint64(both.width()) * both.height();
        }
        return area;
    };
    // The first free place inside the window; where none is free, the one that covers least.
    const QRect* best = nullptr;
    qint64 least = 0;
    for (const QRect& place : places) {
        if (!host->rect().contains(place)) continue;
        const qint64 area = covered(place);
        if (!best || area < least) {
            best = &place;
            least = area;
        }
        if (area == 0) break;
    }
    bubble_->move(best ? best->topLeft() : places[0].topLeft());
}
