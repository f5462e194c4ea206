#pragma once
// Nahida's rows, and the bonuses of her Tri-Karma hits that her burst and her mastery give.
#include "panels/skill_damage/skill_rows.h"

namespace skillpanel {

// The burst's DMG bonus for one or two pyro party members; an empty slot while the burst is off
// or no member is pyro.
Bonus nahidaIllusoryHeartBonus();
// 0.1 DMG bonus per point of mastery above 200, at most 80; an empty slot up to 200.
Bonus nahidaMasteryBonus();
// 0.03 crit rate per point of mastery above 200, at most 24; 0 up to 200.
Val nahidaMasteryCritRate();

}  // namespace skillpanel
