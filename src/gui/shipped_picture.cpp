#include "gui/shipped_picture.h"

#include <QDir>
#include <QPainter>

#include "gui/image_placeholder.h"
#include "gui/image_source.h"

ShippedPicture::ShippedPicture(QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picture"));
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShippedPicture::setPicture(const QString& assetPath, const QString& caption) {
    if (assetPath == assetPath_ && caption == accessibleName()) return;
    if (assetPath != assetPath_) {
        // Pictures are small and read once per change of the shown item, not per refresh.
        image_ = assetPath.isEmpty() ? QImage() : QImage(QDir(imageAssetFolder()).filePath(assetPath));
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
        const QSize scaled = image_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        p.drawImage(target, image_);
        return;
    }
    const QString caption = accessibleName();
    if (caption.isEmpty()) return;  // the transparent image
    paintImagePlaceholder(p, QRectF(rect()), ImageHint{caption, std::nullopt});
}

ShippedPicture* makePicture(const QString& assetPath, QSize size, const QString& caption,
                            QWidget* parent) {
    auto* picture = new ShippedPicture(size, parent);
    picture->setPicture(assetPath, caption);
    return picture;
}
