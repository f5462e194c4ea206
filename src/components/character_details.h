#pragma once
// The wiki page of one character: the header band in the element's colour, the element and
// weapon-kind badges, the level card over the record's level rows, the splash picture, one card
// per talent (with its own level slider and numbers) and one per constellation. The record is
// read on the turn after the page opens; until then the page shows a progress indicator, and
// if it cannot be read it keeps showing it. Slider moves change only this page.
#include <QList>
#include <QWidget>

#include "characters/character_manager.h"

class DetailsFrame;
class ImageView;
class LevelCard;
class TalentCard;
class DetailsBadge;
class QLabel;

class CharacterDetails : public QWidget {
    Q_OBJECT
  public:
    explicit CharacterDetails(CharacterManager::Entry tapped, QWidget* parent = nullptr);

    QString id() const;
    bool isLoaded() const;
    DetailsFrame* frame() const { return frame_; }
    LevelCard* levelCard() const { return levelCard_; }
    const QList<TalentCard*>& talentCards() const { return talents_; }
    const QList<TalentCard*>& constellationCards() const { return constellations_; }
    // The page's title: the character's name in the interface language.
    QString title() const;

  private:
    void load();
    void build();
    void retranslate();
    void showLevel();
    void applyGeometry();
    void logNavigation() const;

    CharacterManager::Entry tapped_;
    CharacterManager::Entry character_;
    DetailsFrame* frame_;
    double levelPosition_ = 0;
    LevelCard* levelCard_ = nullptr;
    DetailsBadge* elementBadge_ = nullptr;
    DetailsBadge* weaponBadge_ = nullptr;
    ImageView* splash_ = nullptr;
    QLabel* talentsHeading_ = nullptr;
    QLabel* constellationHeading_ = nullptr;
    QList<TalentCard*> talents_;
    QList<TalentCard*> constellations_;
};

// Opens the page over the window that holds `context`.
void openCharacterDetails(QWidget* context, CharacterManager::Entry character);
