#pragma once
// The wiki page of one character: the header band in the element's colour, the element and
// weapon-kind badges, the level card over the record's level rows, the splash picture, one card
// per talent (with its own level slider and numbers) and one per constellation. Slider moves
// change only this page.
#include <QList>

#include "characters/character_manager.h"
#include "components/details_page.h"

class ImageView;
class LevelCard;
class TalentCard;
class DetailsBadge;
class QLabel;

class CharacterDetails : public DetailsPage {
    Q_OBJECT
  public:
    explicit CharacterDetails(CharacterManager::Entry tapped, QWidget* parent = nullptr);

    QString title() const override;
    LevelCard* levelCard() const { return levelCard_; }
    const QList<TalentCard*>& talentCards() const { return talents_; }
    const QList<TalentCard*>& constellationCards() const { return constellations_; }

  private:
    void readRecord() override;
    void build() override;
    void retranslate() override;
    void applyGeometry() override;
    void showLevel();

    CharacterManager::Entry tapped_;
    CharacterManager::Entry character_;
    LevelCard* levelCard_ = nullptr;
    DetailsBadge* elementBadge_ = nullptr;
    DetailsBadge* weaponBadge_ = nullptr;
    ImageView* splash_ = nullptr;
    QLabel* talentsHeading_ = nullptr;
    QLabel* constellationHeading_ = nullptr;
    QList<TalentCard*> talents_;
    QList<TalentCard*> constellations_;
};

// Opens the page over the window that holds `context`; nullptr when it has no place for it.
DetailsPage* openCharacterDetails(QWidget* context, CharacterManager::Entry character);
