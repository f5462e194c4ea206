#pragma once
// A picture in a box: the transparent image until the source has loaded, then the picture (or
// the placeholder of a missing shipped picture) fading in; a picture that fails to load leaves
// the transparent image in its place. Made by getImageComponent.
#include <QImage>
#include <QRectF>
#include <QWidget>

#include "gui/image_source.h"

class QVariantAnimation;

// Where a picture of `image` size lands in a box of `box` size under `fit` and `alignment`: the
// part of the picture that is shown (`source`, in picture pixels) and where it is drawn
// (`destination`, inside the box).
struct FittedImage {
    QRectF source;
    QRectF destination;
};
FittedImage fitImage(QSizeF image, QSizeF box, ImageFit fit,
                     Qt::Alignment alignment = Qt::AlignCenter);

class ImageView : public QWidget {
    Q_OBJECT
  public:
    enum class State { loading, picture, placeholder, transparent };

    // Starts loading at once. A given width fixes the width; the height is the given height,
    // else the given width, so a width alone makes a square box.
    ImageView(const ImageSource& source, const ImageOptions& options, QWidget* parent = nullptr);
    // A view that loads nothing itself: it waits for present() with what another load gave (one
    // picture shown in several places is fetched once).
    explicit ImageView(const ImageOptions& options, QWidget* parent = nullptr);

    // Shows what a load gave, fading it in; also ends a view's own load.
    void present(const ImageSource::Result& result);

    const ImageSource& source() const { return source_; }
    State state() const { return state_; }
    // The picture once loaded; the transparent image otherwise.
    const QImage& image() const { return image_; }
    ImageFit fit() const { return fit_; }
    Qt::Alignment alignment() const { return alignment_; }
    // The placeholder's name and element, when the interface language changes the name.
    void setHint(const ImageHint& hint);
    const std::optional<ImageHint>& hint() const { return hint_; }

    QSize sizeHint() const override;

  signals:
    // The load has ended in `state` (picture, placeholder or transparent).
    void settled(ImageView::State state);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ImageSource source_;
    std::optional<ImageHint> hint_;
    ImageFit fit_;
    Qt::Alignment alignment_;
    State state_ = State::loading;
    QImage image_;
    qreal opacity_ = 0;
    QVariantAnimation* fade_ = nullptr;
};
