#pragma once
// The two enemy cards of the statistics column: the enemy's kind with its resistances after the
// build's reductions, and its level with the defence reduction. The three inputs write the build
// state through its setters (which notify, and so run the engine).
#include <array>
#include <string>
#include <vector>

#include "panels/panel_context.h"

struct ResistanceCell {
    std::string label;  // translated element word
    std::string value;  // resistance in percent, an integer
    Rgb colour = 0;
};

struct EnemyCardsView {
    std::string resistanceTitle;
    std::string enemyTypeLabel;  // "Enemytype" + ": "
    int selectedEnemy = -1;      // index in enemyMapping(); -1 when enemyType is not a key
    std::array<ResistanceCell, 8> resistances;

    std::string defenceTitle;
    std::string levelText;        // "EnemyLv" + ": " + level
    int levelSlider = 1;          // the stored level, held within the slider's 1 to 100 for display
    std::string levelValueLabel;  // the slider's value label: the stored level
    std::string defenceText;      // "EnemyDefenceDebuff" + "%: " + total reduction + "%"
    int defenceSlider = 0;        // the manual reduction, held within 0 to 100 for display
    std::string defenceValueLabel;  // the slider's value label: the manual reduction alone
};

void enemyCardsView(const PanelContext& c, EnemyCardsView& out);

// The drop-down's entries: every row of the enemy table by key, labelled with its translated name.
struct EnemyChoice {
    Int key = 0;
    std::string label;
};
std::vector<EnemyChoice> enemyChoices(const PanelEnv& env);

// The slider ranges and the three inputs; a slider position is truncated toward zero.
inline constexpr int kEnemyLevelMin = 1, kEnemyLevelMax = 100;
inline constexpr int kEnemyDefenceMin = 0, kEnemyDefenceMax = 100;
Int sliderValue(double position);
void chooseEnemyType(GlobalState& gs, Int key);
void moveEnemyLevelSlider(GlobalState& gs, double position);
void moveEnemyDefenceSlider(GlobalState& gs, double position);
