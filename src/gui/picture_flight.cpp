/*
 * Animates an eased value from 0 to 1. Each value sets the picture's rectangle between the two
 * places and repaints only its old and new spots on a window-sized layer, which follows window
 * resizes through an event filter. end() is reached from the animation finishing or from land(),
 * runs once and deletes the layer later.
 */
#include "gui/picture_flight.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "gui/image_view.h"

namespace {
// Each edge and size is interpolated linearly: at t = 0.25, a left edge going from 0 to 100 is at
// 25.
QRectF between(const QRectF& a, const QRectF& b, qreal t) {
    const auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                  QSizeF(mix(a.width(), b.width()), mix(a.height(), b.height())));
}

// Quick to leave, slow to arrive.
QEasingCurve flightCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}
}  // namespace

PictureFlight::PictureFlight(QWidget* context, QPixmap picture, ImageFit fit, Place from, Place to,
                             int durationMs)
    : QWidget(context->window()),
      picture_(std::move(picture)),
      fit_(fit),
      from_(std::move(from)),
      to_(std::move(to)),
      animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("pictureFlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // The whole window, following its size.
    QWidget* layer = parentWidget();
    setGeometry(layer->rect());
    layer->installEventFilter(this);

    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    // A duration of at least 1 ms keeps progress() from dividing by zero when 0 or less is asked
    // for.
    animation_->setDuration(qMax(1, durationMs));
    animation_->setEasingCurve(flightCurve());
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { step(v.toReal()); });
    connect(animation_, &QVariantAnimation::finished, this, &PictureFlight::end);
    // The first frame shows the picture at `from` before the animation's first tick.
    step(0);
    show();
    raise();
    animation_->start();
}

qreal PictureFlight::progress() const {
    return ended_ ? 1.0 : qreal(animation_->currentTime()) / animation_->duration();
}

void PictureFlight::step(qreal eased) {
    if (ended_) return;
    // Above whatever opened over the window since the flight began.
    if (parentWidget()->children().last() != this) raise();
    // An empty answer or an unset function keeps the last known place; if neither place is ever
    // known, global_ stays empty and nothing is painted.
    if (const QRectF r = from_ ? from_() : QRectF(); !r.isEmpty()) lastFrom_ = r;
    if (const QRectF r = to_ ? to_() : QRectF(); !r.isEmpty()) lastTo_ = r;
    const QRectF before = global_;
    global_ = between(lastFrom_, lastTo_, eased);
    // Only what the picture leaves and what it covers now is painted again.
    const QPointF origin = mapToGlobal(QPointF(0, 0));
    // Both rectangles are mapped into the layer and grown by a pixel on each side, so pixels
    // touched by a fractional edge are repainted too.
    update(before.translated(-origin).toAlignedRect().adjusted(-1, -1, 1, 1));
    update(global_.translated(-origin).toAlignedRect().adjusted(-1, -1, 1, 1));
    emit moved(global_);
}

QAbstractAnimation* PictureFlight::clock() const {
    return animation_;
}

void PictureFlight::land() {
    end();
}

void PictureFlight::end() {
    // A second call, from land() after finishing or the reverse, returns here, so ended() is
    // emitted only once.
    if (ended_) return;
    ended_ = true;
    animation_->stop();
    hide();
    emit ended();
    deleteLater();
}

void PictureFlight::paintEvent(QPaintEvent*) {
    if (picture_.isNull() || global_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF here = global_.translated(-mapToGlobal(QPointF(0, 0)));
    const FittedImage f = fitImage(picture_.size(), here.size(), fit_);
    p.drawPixmap(f.destination.translated(here.topLeft()), picture_, f.source);
}

bool PictureFlight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
