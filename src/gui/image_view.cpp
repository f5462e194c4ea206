/*
 * Places pictures in boxes and fades them in. fitImage computes, for each fit mode, which part of
 * a picture is shown and where it lands in the box, and ImageView is the widget that uses it. A
 * view starts in loading and paints nothing; its state changes only through present(), called by
 * its own load or by an owner sharing one result. present() sets the state, starts an opacity
 * animation unless the configured fade is zero, and emits settled. paintEvent then draws the
 * placeholder or the fitted picture at the current opacity.
 */
#include "gui/image_view.h"

#include <QPainter>
#include <QVariantAnimation>

#include "utils/delays.h"

namespace {
// The top-left corner of a `inner` rectangle placed inside `outer` by the alignment.
QPointF inscribe(QSizeF inner, const QRectF& outer, Qt::Alignment alignment) {
    // Flags are tested in order, so left wins over right; with neither, including AlignHCenter,
    // the factor is 0.5. For example, an inner 50 wide, right-aligned in an outer 200, starts at
    // 150.
    const qreal fx = alignment & Qt::AlignLeft ? 0 : alignment & Qt::AlignRight ? 1 : 0.5;
    const qreal fy = alignment & Qt::AlignTop ? 0 : alignment & Qt::AlignBottom ? 1 : 0.5;
    return {outer.left() + (outer.width() - inner.width()) * fx,
            outer.top() + (outer.height() - inner.height()) * fy};
}
}  // namespace

FittedImage fitImage(QSizeF in, QSizeF out, ImageFit fit, Qt::Alignment alignment) {
    // An empty size on either side gives empty rectangles, so nothing is drawn, and the ratios
    // below never divide by zero.
    if (in.isEmpty() || out.isEmpty()) return {};
    QSizeF source = in;
    QSizeF destination = out;
    // Compares aspect ratios: a 200×100 box holding a 100×100 picture is wider (2 > 1).
    const bool boxWider = out.width() / out.height() > in.width() / in.height();
    switch (fit) {
        case ImageFit::fill:
            break;
        case ImageFit::contain:
            // The picture is scaled to the box's limiting side: 100×100 in 200×100 is drawn at
            // 100×100, starting at x 50 when centred.
            destination = boxWider ? QSizeF(in.width() * out.height() / in.height(), out.height())
                                   : QSizeF(out.width(), in.height() * out.width() / in.width());
            break;
        case ImageFit::cover:
            // Cover crops the picture to the box's aspect instead: 100×100 in 200×100 shows a
            // 100×50 strip stretched over the whole box.
            source = boxWider ? QSizeF(in.width(), in.width() * out.height() / out.width())
                              : QSizeF(in.height() * out.width() / out.height(), in.height());
            break;
        case ImageFit::fitWidth:
            // In a wider box, matching the width means cropping the height as cover does; in a
            // taller box it shrinks the height as contain does. fitHeight mirrors this.
            if (boxWider)
                source = QSizeF(in.width(), in.width() * out.height() / out.width());
            else
                destination = QSizeF(out.width(), in.height() * out.width() / in.width());
            break;
        case ImageFit::fitHeight:
            if (boxWider)
                destination = QSizeF(in.width() * out.height() / in.height(), out.height());
            else
                source = QSizeF(in.height() * out.width() / out.height(), in.height());
            break;
        case ImageFit::none:
            // No scaling: the overlapping part is shown pixel for pixel, aligned the same way in
            // picture and box.
            source = QSizeF(qMin(in.width(), out.width()), qMin(in.height(), out.height()));
            destination = source;
            break;
        case ImageFit::scaleDown: {
            destination = in;
            const qreal aspect = in.width() / in.height();
            // The height is clamped first, then the width, keeping the aspect: 300×100 in 200×200
            // passes the height check, then becomes 200×66.7.
            if (destination.height() > out.height())
                destination = QSizeF(out.height() * aspect, out.height());
            if (destination.width() > out.width())
                destination = QSizeF(out.width(), out.width() / aspect);
            break;
        }
    }
    // Both rectangles use the same alignment, so a cropped source and a shrunk destination keep to
    // the same side.
    return {QRectF(inscribe(source, QRectF(QPointF(0, 0), in), alignment), source),
            QRectF(inscribe(destination, QRectF(QPointF(0, 0), out), alignment), destination)};
}

ImageView::ImageView(const ImageOptions& options, QWidget* parent)
    : QWidget(parent),
      hint_(options.hint),
      fit_(options.fit),
      alignment_(options.alignment),
      image_(transparentImage()) {
    // Clicks pass through to whatever lies under the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (options.width) setFixedWidth(*options.width);
    // A width alone gives a square box; a height alone fixes only the height.
    if (const std::optional<int> h = options.height ? options.height : options.width)
        setFixedHeight(*h);
}

ImageView::ImageView(const ImageSource& source, const ImageOptions& options, QWidget* parent)
    : ImageView(options, parent) {
    // Assigned here because a delegating constructor may not initialise other members; the
    // source's hint replaces the one from the options.
    source_ = source;
    hint_ = source.hint();
    if (source_.kind() == ImageSource::Kind::transparent) {
        // An empty path: the transparent image and nothing else.
        state_ = State::transparent;
        return;
    }
    // Capturing this is bounded by the view's life: with the view as context, load drops the
    // result once the view is destroyed.
    source_.load(this, [this](const ImageSource::Result& r) { present(r); });
}

void ImageView::present(const ImageSource::Result& result) {
    switch (result.outcome) {
        case ImageSource::Outcome::picture:
            state_ = State::picture;
            image_ = result.image;
            break;
        case ImageSource::Outcome::placeholder:
            state_ = State::placeholder;
            break;
        case ImageSource::Outcome::transparent:
            state_ = State::transparent;
            break;
    }
    // sizeHint depends on the state, so layouts must be told after it changes.
    updateGeometry();
    // A picture or placeholder fades in from 0 to 1; the transparent outcome, or a fade setting of
    // zero, shows at full opacity at once.
    if (state_ != State::transparent && delays().imageFadeMs > 0) {
        fade_ = new QVariantAnimation(this);
        fade_->setStartValue(0.0);
        fade_->setEndValue(1.0);
        fade_->setDuration(delays().imageFadeMs);
        fade_->setEasingCurve(QEasingCurve::InCubic);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            opacity_ = v.toReal();
            update();
        });
        // Once started, the animation deletes itself when it finishes; each valueChanged repaints
        // at the new opacity.
        fade_->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        opacity_ = 1;
        update();
    }
    // Emitted after the state and opacity are set, so a listener reads the final state.
    emit settled(state_);
}

void ImageView::setHint(const ImageHint& hint) {
    // Only a placeholder paints the hint, so in other states the new hint is just stored.
    if (hint_ == hint) return;
    hint_ = hint;
    if (state_ == State::placeholder) update();
}

QSize ImageView::sizeHint() const {
    // Until a picture arrives the hint is zero, leaving any fixed size from the options to decide.
    if (state_ == State::picture) return image_.size();
    return {0, 0};
}

void ImageView::paintEvent(QPaintEvent*) {
    // Loading and transparent views paint nothing, which is how the transparent image shows.
    if (opacity_ <= 0 || state_ == State::transparent || state_ == State::loading) return;
    QPainter p(this);
    p.setOpacity(opacity_);
    if (state_ == State::placeholder) {
        // A placeholder without a hint draws nothing.
        if (hint_) paintImagePlaceholder(p, QRectF(rect()), *hint_);
        return;
    }
    // Medium quality: smooth scaling, no mipmaps.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    // Fitted anew on every paint, so a resize needs no extra bookkeeping.
    const FittedImage f = fitImage(image_.size(), size(), fit_, alignment_);
    p.drawImage(f.destination, image_, f.source);
}
