#pragma once
// The place of a shipped picture (a weapon, a set, a slot or element icon): a plain neutral box
// of the picture's size that keeps the asset path and a caption for readers of the screen.
// The image source will draw the pictures themselves in these places.
#include <QSize>
#include <QString>
#include <QWidget>

class PicturePlaceholder : public QWidget {
    Q_OBJECT
  public:
    PicturePlaceholder(QSize size, QWidget* parent = nullptr);

    void setPicture(const QString& assetPath, const QString& caption = {});
    QString assetPath() const { return assetPath_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString assetPath_;
};

// A picture box of the given size showing the asset.
PicturePlaceholder* makePicture(const QString& assetPath, QSize size, const QString& caption = {},
                                QWidget* parent = nullptr);
