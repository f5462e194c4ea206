/*
 * A fixed-size, click-through box painted as a faint rounded rectangle; its caption, kept as the
 * accessible name and tool tip, is written inside when the box is tall enough.
 */
#include "gui/picture_placeholder.h"

#include <algorithm>

#include <QPainter>

PicturePlaceholder::PicturePlaceholder(QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picture"));
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PicturePlaceholder::setPicture(const QString& assetPath, const QString& caption) {
    // When both path and caption are unchanged, repeated calls cause no repaint.
    if (assetPath == assetPath_ && caption == accessibleName()) return;
    assetPath_ = assetPath;
    setAccessibleName(caption);
    setToolTip(caption);
    update();
}

void PicturePlaceholder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 0, 30));
    p.setBrush(QColor(0, 0, 0, 18));
    // The corner radius is a tenth of the shorter side: 6 px on a 60 by 80 box.
    const qreal r = std::min(width(), height()) / 10.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    const QString caption = accessibleName();
    if (caption.isEmpty() || height() < 40) return;
    // The caption in the box, so a picture that is not drawn yet still says what it is.
    QFont f = font();
    // The text is a tenth of the height, kept within 10 to 16 px: a 120 px box gets 12 px.
    f.setPixelSize(std::clamp(height() / 10, 10, 16));
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 120));
    const QRect inner = rect().adjusted(6, 6, -6, -6);
    p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

PicturePlaceholder* makePicture(const QString& assetPath, QSize size, const QString& caption,
                                QWidget* parent) {
    auto* picture = new PicturePlaceholder(size, parent);
    picture->setPicture(assetPath, caption);
    return picture;
}
