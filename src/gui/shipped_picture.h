#pragma once
// A shipped picture of a fixed size (a weapon, a set, a slot or element icon). The picture is
// read from the image folder when it is there; a missing one is drawn as the placeholder of the
// image sources (the caption's initials on a tinted disc), or left empty without a caption.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include "gui/image_placeholder.h"

class QPainter;

class ShippedPicture : public QWidget {
    Q_OBJECT
  public:
    ShippedPicture(QSize size, QWidget* parent = nullptr);

    void setPicture(const QString& assetPath, const QString& caption = {});
    QString assetPath() const { return assetPath_; }
    bool hasImage() const { return !image_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString assetPath_;
    QImage image_;
};

// The shipped picture at an asset path, read once and kept (null when it is not there).
const QImage& shippedImage(const QString& assetPath);
// Paints the shipped picture inside `box` (kept whole, centred), or the placeholder for `hint`
// when it is not there; `tint` recolours a picture that is there (an icon in a colour).
void paintShippedIcon(QPainter& painter, const QRectF& box, const QString& assetPath,
                      const ImageHint& hint, const QColor& tint = {});

// That icon as a square pixmap of `side` logical pixels for a screen of `devicePixelRatio`.
QPixmap shippedIconPixmap(const QString& assetPath, const ImageHint& hint, int side,
                          qreal devicePixelRatio, const QColor& tint = {});

// A picture box of the given size showing the asset.
ShippedPicture* makePicture(const QString& assetPath, QSize size, const QString& caption = {},
                            QWidget* parent = nullptr);
