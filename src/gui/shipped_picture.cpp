/*
 * Reads shipped pictures from the image asset folder and paints them kept whole and centred,
 * falling back to the image placeholder. ShippedPicture holds its own image, read again on each
 * change of asset path. shippedImage keeps a per-file cache used by paintShippedIcon and
 * shippedIconPixmap, which can also recolour an icon in a single tint.
 */
#include "gui/shipped_picture.h"

#include <QDir>
#include <QHash>
#include <QPainter>

#include "gui/image_placeholder.h"
#include "gui/image_source.h"

ShippedPicture::ShippedPicture(QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picture"));
    setFixedSize(size);
    // The picture ignores the mouse, so clicks and hovers reach the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShippedPicture::setPicture(const QString& assetPath, const QString& caption) {
    // Nothing to do when path and caption are both unchanged. The caption is kept as both the
    // accessible name and the tooltip.
    if (assetPath == assetPath_ && caption == accessibleName()) return;
    if (assetPath != assetPath_) {
        // Pictures are small and read once per change of the shown item, not per refresh.
        image_ =
            assetPath.isEmpty() ? QImage() : QImage(QDir(imageAssetFolder()).filePath(assetPath));
    }
    assetPath_ = assetPath;
    setAccessibleName(caption);
    setToolTip(caption);
    update();
}

void ShippedPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull()) {
        // Example: a 100x50 image in a 40x40 box scales to 40x20 and is drawn from y 10.
        const QSize scaled = image_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        p.drawImage(target, image_);
        return;
    }
    const QString caption = accessibleName();
    if (caption.isEmpty()) return;  // the transparent image
    paintImagePlaceholder(p, QRectF(rect()), ImageHint{caption, std::nullopt});
}

const QImage& shippedImage(const QString& assetPath) {
    static const QImage none;
    // An empty path never touches the cache.
    if (assetPath.isEmpty()) return none;
    // By file, so that a change of the image folder (tests) reads afresh.
    static QHash<QString, QImage> cache;
    const QString file = QDir(imageAssetFolder()).filePath(assetPath);
    auto it = cache.find(file);
    // A missing file is cached as a null image too, so it is not read again under the same path.
    if (it == cache.end()) it = cache.insert(file, QImage(file));
    return *it;
}

void paintShippedIcon(QPainter& painter, const QRectF& box, const QString& assetPath,
                      const ImageHint& hint, const QColor& tint) {
    const QImage& image = shippedImage(assetPath);
    if (image.isNull()) {
        paintImagePlaceholder(painter, box, hint);
        return;
    }
    QSizeF size = image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    if (!tint.isValid()) {
        painter.drawImage(target, image);
        return;
    }
    // SourceIn keeps each pixel's alpha and replaces its colour, which gives the icon's shape
    // filled with tint. The tinted copy is made anew on each paint.
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter t(&tinted);
    t.setCompositionMode(QPainter::CompositionMode_SourceIn);
    t.fillRect(tinted.rect(), tint);
    t.end();
    painter.drawImage(target, tinted);
}

QPixmap shippedIconPixmap(const QString& assetPath, const ImageHint& hint, int side,
                          qreal devicePixelRatio, const QColor& tint) {
    // Example: side 24 at ratio 2 gives a 48x48 pixmap that paints as 24 logical pixels, and the
    // painter below works in logical coordinates.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Cleared first so the area around a kept-whole icon stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintShippedIcon(p, QRectF(0, 0, side, side), assetPath, hint, tint);
    return pixmap;
}

ShippedPicture* makePicture(const QString& assetPath, QSize size, const QString& caption,
                            QWidget* parent) {
    auto* picture = new ShippedPicture(size, parent);
    picture->setPicture(assetPath, caption);
    return picture;
}
