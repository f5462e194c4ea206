#pragma once
// The two enemy cards of the statistics column: the enemy's kind (a drop-down of the enemy table)
// over its eight resistances, and its level and the defence reduction with their sliders. The
// controls write the build state; everything shown comes from an EnemyCardsView.
#include <vector>

#include "gui/card.h"
#include "panels/enemy_cards_model.h"

class QComboBox;
class QLabel;
class RealSlider;

class EnemyResistanceCard : public Card {
    Q_OBJECT
  public:
    explicit EnemyResistanceCard(QWidget* parent = nullptr);
    // The drop-down's entries, in table order (again on every change of language).
    void setChoices(const std::vector<EnemyChoice>& choices);
    void showView(const EnemyCardsView& v);

    QComboBox* enemyBox() const { return box_; }
    QString resistanceText(int column) const;
    QString resistanceLabel(int column) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitResistances();

    QLabel* title_;
    QLabel* typeLabel_;
    QComboBox* box_;
    QWidget* strip_;
    QLabel* labels_[8];
    QLabel* values_[8];
    Rgb labelColours_[8] = {};  // the element colours the words are shown for
};

class EnemyDefenceCard : public Card {
    Q_OBJECT
  public:
    explicit EnemyDefenceCard(QWidget* parent = nullptr);
    void showView(const EnemyCardsView& v);

    RealSlider* levelSlider() const { return level_; }
    RealSlider* defenceSlider() const { return defence_; }
    QString levelText() const;
    QString defenceText() const;

  private:
    QLabel* title_;
    QLabel* levelText_;
    RealSlider* level_;
    QLabel* defenceText_;
    RealSlider* defence_;
};
