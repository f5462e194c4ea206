#pragma once
// The pieces of the wiki's catalogue grids: a picture tile of one entry (picture, name bar,
// rarity strip, element and weapon-kind icons, hover highlight) and a filter chip (a rarity
// star, an element or a weapon kind). Both paint themselves: a grid holds hundreds of tiles.
#include <optional>

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QRectF>

#include "gui/image_source.h"
#include "utils/base_entity.h"
#include "utils/element_type.h"
#include "utils/weapon_type.h"

struct WikiTileLook {
    std::optional<Rgb> rarityColour;       // the strip under the name bar; none: no strip
    std::optional<ElementType> element;    // its icon in the corner, its colour on hover
    std::optional<WeaponType> weaponType;  // its icon in the corner
    bool remotePicture = false;            // the picture from the image host
};

class WikiTile : public QAbstractButton {
    Q_OBJECT
  public:
    // `entity` must outlive the tile (the list keeps its entries).
    WikiTile(const BaseEntity& entity, const WikiTileLook& look, QWidget* parent = nullptr);

    const BaseEntity& entity() const { return entity_; }
    QString id() const { return QString::fromStdString(entity_.id); }
    // The name in the interface language and the sizes that follow the window width.
    void setLanguage(const QString& languageCode);
    void setWindowWidth(int width);

    QString name() const { return name_; }
    int namePixels() const { return namePixels_; }
    ImageSource::Outcome pictureOutcome() const { return outcome_; }

    // The picture as a page's header shares it: the path that pairs the two, where the tile
    // draws it (the whole card for a picture, the disc for a placeholder; empty while it shows
    // none), and the picture itself, made once per call, with how it fills a rectangle.
    QString pictureKey() const { return QString::fromStdString(entity_.imageurl); }
    QRectF pictureRect() const;
    QPixmap picturePixmap() const;
    ImageFit pictureFit() const;
    // Leaves the picture out while it flies back into the tile.
    void setPictureHidden(bool hidden);
    bool isPictureHidden() const { return pictureHidden_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    qreal stripHeight() const { return look_.rarityColour ? 1 : 0; }

    const BaseEntity& entity_;
    WikiTileLook look_;
    QString name_;
    int namePixels_ = 12;
    int iconSide_ = 30;
    bool hovered_ = false;
    bool loaded_ = false;
    bool pictureHidden_ = false;
    ImageSource::Outcome outcome_ = ImageSource::Outcome::transparent;
    QImage picture_;
};

// A checkable filter chip.
class WikiChip : public QAbstractButton {
    Q_OBJECT
  public:
    static WikiChip* rarity(int rarity);
    static WikiChip* element(ElementType element);
    static WikiChip* weaponType(WeaponType type);

    // The accessible name and tool tip in the interface language.
    void retranslate();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Kind { rarity, element, weaponType };
    WikiChip(Kind kind, QColor colour, double checkedOpacity);
    Kind kind_;
    QColor colour_;
    double checkedOpacity_;
    int rarity_ = 0;
    ElementType element_ = ElementType::diy;
    WeaponType weaponType_ = WeaponType::diy;
};
