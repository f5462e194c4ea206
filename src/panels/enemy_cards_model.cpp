#include "panels/enemy_cards_model.h"

#include <algorithm>
#include <cmath>

#include "calculator/enemy_resistance.h"
#include "engine/stat_arithmetic.h"
#include "panels/material_colors.h"
#include "panels/row_table.h"
#include "utils/number_text.h"

namespace {
struct Column {
    const char* key;
    ElementType element;
    Rgb colour;
};
constexpr Column kColumns[8] = {
    {"Physical", ElementType::physical, mc::black}, {"Pyro", ElementType::fire, mc::red},
    {"Hydro", ElementType::water, mc::blue},        {"Dendro", ElementType::grass, mc::green},
    {"Electro", ElementType::electric, mc::purple}, {"Anemo", ElementType::wind, mc::green700},
    {"Cryo", ElementType::ice, mc::blue100},        {"Geo", ElementType::rock, mc::yellow},
};

// A value that only a build record can put outside the slider is shown at the nearer end; the
// stored field is left as it is until the slider is moved.
int heldWithin(Int v, int lo, int hi) {
    return static_cast<int>(std::clamp<Int>(v, lo, hi));
}
}  // namespace

void enemyCardsView(const PanelContext& c, EnemyCardsView& out) {
    out.resistanceTitle = c.tr("EnemyResistance Panel");
    out.enemyTypeLabel = rowfn::cat(c.tr("Enemytype"), ": ");
    out.selectedEnemy = -1;
    const auto& table = enemyMapping();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].key == c.gs.enemyType()) out.selectedEnemy = static_cast<int>(i);
    for (std::size_t i = 0; i < out.resistances.size(); ++i) {
        const Column& col = kColumns[i];
        ResistanceCell& cell = out.resistances[i];
        cell.label = c.tr(col.key);
        cell.value = numtext::integer(c.gs.getEnemyResistance(col.element));
        cell.colour = col.colour;
    }
    out.defenceTitle = c.tr("EnemyDefence Panel");
    out.levelText = rowfn::cat(c.tr("EnemyLv"), ": ", numtext::integer(c.gs.enemyLevel()));
    out.levelSlider = heldWithin(c.gs.enemyLevel(), kEnemyLevelMin, kEnemyLevelMax);
    out.levelValueLabel = numtext::integer(c.gs.enemyLevel());
    // The text shows the whole reduction that the damage formula uses; the slider and its value
    // label only the manual part that it sets.
    out.defenceText =
        rowfn::cat(c.tr("EnemyDefenceDebuff"), "%: ", numtext::integer(c.r.defreduction), "%");
    out.defenceSlider = heldWithin(c.gs.enemyDefence(), kEnemyDefenceMin, kEnemyDefenceMax);
    out.defenceValueLabel = numtext::integer(c.gs.enemyDefence());
}

std::vector<EnemyChoice> enemyChoices(const PanelEnv& env) {
    std::vector<EnemyChoice> out;
    out.reserve(enemyMapping().size());
    for (const EnemyRow& row : enemyMapping()) out.push_back({row.key, env.translate(row.name)});
    return out;
}

Int sliderValue(double position) {
    return statmath::truncateSat(position);
}

void chooseEnemyType(GlobalState& gs, Int key) {
    gs.setEnemyType(key);
}

void moveEnemyLevelSlider(GlobalState& gs, double position) {
    gs.setEnemyLevel(sliderValue(position));
}

void moveEnemyDefenceSlider(GlobalState& gs, double position) {
    gs.setEnemyDefence(sliderValue(position));
}
