#pragma once
// The character page's talent and constellation cards: the picture, name and description (in
// the catalogue language) under a corner label ("Talents2", "Constellation3"); a talent with
// levels adds "LV:" with a slider within the levels its record holds, and a panel of its
// numbers at the chosen level, refilled in place when the level changes.
#include <QColor>
#include <QList>
#include <QWidget>

#include "characters/character_entity.h"
#include "wiki/details_text.h"

class ClampedText;
class QLabel;
class QVBoxLayout;
class RealSlider;

class TalentCard : public QWidget {
    Q_OBJECT
  public:
    // A talent card; `talent` must outlive it. `position` counts from 1.
    TalentCard(const CharacterTalentdata& talent, int position, const QColor& pageColour,
               const QColor& themeColour, QWidget* parent = nullptr);
    // A constellation card.
    TalentCard(const CharacterConstellation& constellation, int position, const QColor& pageColour,
               const QColor& themeColour, QWidget* parent = nullptr);

    // Texts in the catalogue language and the corner label in the interface language.
    void retranslate();
    int level() const { return level_; }
    const TalentLevelRange& levels() const { return range_; }
    RealSlider* slider() const { return slider_; }
    QString levelText() const;
    QString nameText() const;
    // "label=value" per row of the numbers panel.
    QStringList numberRowTexts() const;

  signals:
    void levelChanged(int level);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    TalentCard(int position, const QColor& pageColour, const QColor& themeColour, QWidget* parent);
    void build(const QString& iconPath);
    void setLevel(int level);
    void fillNumbers();

    const CharacterTalentdata* talent_ = nullptr;
    const CharacterConstellation* constellation_ = nullptr;
    int position_;
    QColor pageColour_;
    QColor themeColour_;
    TalentLevelRange range_;
    int level_ = 0;
    QLabel* corner_ = nullptr;
    class ImageView* icon_ = nullptr;
    QWidget* upper_ = nullptr;
    QLabel* name_ = nullptr;
    ClampedText* description_ = nullptr;
    QLabel* levelLabel_ = nullptr;
    RealSlider* slider_ = nullptr;
    QWidget* panel_ = nullptr;
    QVBoxLayout* panelRows_ = nullptr;
    QList<QWidget*> rows_;
};
