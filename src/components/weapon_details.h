#pragma once
// The wiki page of one weapon: the header band, the picture, the name and weapon-kind badge,
// the level card over the record's level rows and, for weapons of three stars and more, the
// refinement card with the passive at refinement 1 to 5. The colours come from the picture:
// it is fetched from the image host once per opening and its dark and light vibrant colours
// are taken once; a picture that fails leaves the page black and is not tried again.
#include "components/details_page.h"
#include "weapons/weapon_manager.h"

class ClampedText;
class DetailsBadge;
class GradientCard;
class ImageView;
class LevelCard;
class QLabel;
class QVBoxLayout;
class RealSlider;
class SharedPicture;

class WeaponDetails : public DetailsPage {
    Q_OBJECT
  public:
    explicit WeaponDetails(WeaponManager::Entry tapped, QWidget* parent = nullptr);

    QString title() const override;
    LevelCard* levelCard() const { return levelCard_; }
    // Null for weapons below three stars.
    GradientCard* refinementCard() const { return refinementCard_; }
    RealSlider* refinementSlider() const { return refinementSlider_; }
    QString refinementText() const;
    QColor darkColour() const { return dark_; }
    QColor lightColour() const { return light_; }

  private:
    void readRecord() override;
    void build() override;
    void retranslate() override;
    void applyGeometry() override;
    void showLevel();
    void showRefinement();
    void applyColours();

    WeaponManager::Entry tapped_;
    WeaponManager::Entry weapon_;
    QColor dark_ = Qt::black;
    QColor light_ = Qt::black;
    double levelPosition_ = 0;
    int refinement_ = 1;
    ImageView* picture_ = nullptr;
    QLabel* name_ = nullptr;
    DetailsBadge* badge_ = nullptr;
    LevelCard* levelCard_ = nullptr;
    GradientCard* refinementCard_ = nullptr;
    QLabel* passiveName_ = nullptr;
    ClampedText* passiveText_ = nullptr;
    QLabel* rank_ = nullptr;
    RealSlider* refinementSlider_ = nullptr;
    QVBoxLayout* statsLayout_ = nullptr;
    SharedPicture* shared_ = nullptr;
};

void openWeaponDetails(QWidget* context, WeaponManager::Entry weapon);
