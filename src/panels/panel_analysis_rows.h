#pragma once
// The row formulas of the panel analysis, for its card table (panel_analysis.cpp). Two families:
// rows that run the damage formula twice, with and without a bonus roll, and rows in closed form
// from the engine's results.
#include <array>
#include <cstdint>
#include <vector>

#include "panels/panel_analysis.h"
#include "utils/base_section_item.h"
#include "utils/damage_formula.h"

namespace analysis {

enum class Rule : std::uint8_t {
    // Through calcDMG with the card's hit.
    hitAtk,
    hitCritRate,
    hitCritDamage,
    hitDmg,
    hitHp,     // always a Hydro charged attack
    hitDef,    // always a Geo skill
    hitEm,     // with Alhaitham's own passive at the raised mastery
    nahidaEm,  // the passive's bonus and crit rate at the raised mastery
    // Closed forms.
    atk,  // proportional to total ATK
    critRate,
    critDamage,
    dmg,
    res,         // every card has it, both families
    reactionEm,  // melt or vaporize
    bonusEm,     // 0.15 % DMG bonus per point of mastery
    hp,          // proportional to total HP
    tsubaEr,     // Energy Recharge through the Emblem 4-piece alone
    raidenEr,
    hutaoHp,
    ittoAtk,
    ittoDef,
    normalAtk,  // the ATK share of a normal attack's damage base D
    ayatoHp,
    kokomiHp,
    kokomiHeal,
};

AnalysisStat statOf(Rule rule);

// The hit that the damage-formula rows describe.
struct Hit {
    std::vector<BaseSectionItem> sections;
    std::vector<double> extras;  // DMG bonuses of this hit alone, percent
    DmgElement element = DmgElement::none;
    AttackKind kind = AttackKind::other;
    double bonusCR = 0;
    double bonusCD = 0;
};

// What a card's rows read besides the results: filled by the card's own inputs function.
struct CardInputs {
    Hit hit;
    ElementType resElement = ElementType::physical;
    double critSum = 0;     // r: the crit rate the closed forms count
    double bonusBase = 1;   // B: 1 + the card's DMG bonuses / 100
    double multiplier = 0;  // M of the normal-attack cards, percent of ATK
    double base = 0;        // D of the normal-attack cards
};

// The gains of one row (the second only for a pair row).
std::array<double, 2> evalRow(Rule rule, const CardInputs& in, const PanelContext& c);

// Nahida's passive at a mastery m: the DMG bonus entry (none at 200 or less) and the crit rate.
void nahidaExtras(const PanelContext& c, Int m, std::vector<double>& out);
double nahidaCritRate(Int m);

// Adds the flats of a normal attack to its damage base, in order: Echoes of an Offering, Yun Jin.
void addNormalAttackFlats(const PanelContext& c, double& base);

}  // namespace analysis
