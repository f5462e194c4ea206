/*
 * A StatBar stacks a selectable plain-text label over an empty track widget of fixed height, and
 * paints the coloured bar itself over the track's rectangle. setStat turns the value into a width
 * through statBarWidth and GlobalState's damage scale, then animates the barWidth property from
 * the current width to the new one. The animation writes each step through setBarWidth, which
 * repaints. buildstatbarwithstat makes a bar and sets its stat in one call.
 */
#include "gui/stat_bar.h"

#include <QEasingCurve>
#include <algorithm>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "calculator/global_state.h"
#include "utils/delays.h"
#include "utils/stat_bar.h"

namespace {
constexpr int kBarHeight = 20;
}

StatBar::StatBar(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), track_(new QWidget(this)),
      animation_(new QPropertyAnimation(this, "barWidth", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setTextFormat(Qt::PlainText);
    QFont f = label_->font();
    f.setPixelSize(15);
    label_->setFont(f);
    label_->setStyleSheet(QStringLiteral("color: black;"));
    layout->addWidget(label_);
    track_->setFixedHeight(kBarHeight);
    // The track only reserves the bar's rectangle; mouse events pass through it to the StatBar
    // underneath.
    track_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(track_);
    animation_->setEasingCurve(QEasingCurve::InCubic);
    setObjectName(QStringLiteral("statBar"));
}

void StatBar::setStat(const QString& label, const QColor& color, double value) {
    label_->setText(label);
    setAccessibleName(label);
    color_ = color;
    const double width = statBarWidth(value, GlobalState::instance().dmgScale());
    // An unchanged width only repaints for the new colour and label, and leaves any running
    // animation alone.
    if (width == target_) return update();
    target_ = width;
    animation_->stop();
    animation_->setDuration(delays().barAnimationMs);
    animation_->setStartValue(barWidth_);
    animation_->setEndValue(width);
    // A configured duration of zero or less skips the animation and sets the final width at once.
    if (animation_->duration() <= 0) setBarWidth(width);
    else animation_->start();
    // Wider than the panel: the panel's horizontal scroll area shows the rest.
    setMinimumWidth(static_cast<int>(std::max(0.0, width)));
}

QString StatBar::labelText() const { return label_->text(); }

void StatBar::setBarWidth(double w) {
    barWidth_ = w;
    update();
}

void StatBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = track_->geometry();
    // A negative width is clamped to zero, so nothing is drawn left of the track.
    p.fillRect(QRectF(r.left(), r.top(), std::max(0.0, barWidth_), r.height()), color_);
}

StatBar* buildstatbarwithstat(const QString& label, const QColor& color, double value,
                              QWidget* parent) {
    auto* bar = new StatBar(parent);
    bar->setStat(label, color, value);
    return bar;
}
