#pragma once
// Dehya's (10000079) computed figures: what three constellations add to her rows.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel::dehya {

// Constellation 1: an HP section of 3.6 on the skill rows and 6 on the burst rows, 0 while off.
Val skillHpRatio();
Val burstHpRatio();
// Constellation 2: a DMG bonus of 50 on the field rows, 0 while off.
Val fieldBonus();
// Constellation 6: crit rate 10 and crit damage 15 per stack on the burst rows, 0 while off.
Val burstCritRate();
Val burstCritDamage();

}  // namespace skillpanel::dehya
