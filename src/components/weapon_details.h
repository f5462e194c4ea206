#pragma once
// The wiki page of one weapon: the header band, the picture, the name and weapon-kind badge,
// the level card over the record's level rows and, for weapons of three stars and more, the
// refinement card with the passive at refinement 1 to 5. The colours come from the picture:
// it is fetched from the image host once per opening and its dark and light vibrant colours
// are taken once; a picture that fails leaves the page black and is not tried again.
#include "components/details_sections.h"
#include "weapons/weapon_manager.h"

class DetailsBadge;
class ImageView;
class QLabel;
class QVBoxLayout;
class RealSlider;

class WeaponDetails : public PictureColouredPage {
    Q_OBJECT
  public:
    explicit WeaponDetails(WeaponManager::Entry tapped, QWidget* parent = nullptr);

    QString title() const override;
    LevelCard* levelCard() const { return levelCard_; }
    // Null for weapons below three stars.
    TextCard* refinementCard() const { return refinementCard_; }
    RealSlider* refinementSlider() const { return refinementSlider_; }
    QString refinementText() const;

  private:
    void readRecord() override;
    void build() override;
    void retranslate() override;
    void applyGeometry() override;
    void showLevel();
    void showRefinement();
    void colourCards(const QColor& dark) override;

    WeaponManager::Entry tapped_;
    WeaponManager::Entry weapon_;
    int refinement_ = 1;
    ImageView* picture_ = nullptr;
    DetailsBadge* badge_ = nullptr;
    LevelCard* levelCard_ = nullptr;
    TextCard* refinementCard_ = nullptr;
    QLabel* rank_ = nullptr;
    RealSlider* refinementSlider_ = nullptr;
    QVBoxLayout* statsLayout_ = nullptr;
};

DetailsPage* openWeaponDetails(QWidget* context, WeaponManager::Entry weapon);
