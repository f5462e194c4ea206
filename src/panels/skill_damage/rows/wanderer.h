#pragma once
// The Wanderer's (10000075) computed multipliers, in percent of ATK.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel::wanderer {

// Kuugo: Fushoudan turns normal hit n (1 to 3) into hit n's multiplier × the skill's / 100.
Val kuugoRatio(int hit);
// The additional hit of constellation 6: 0.4 of that.
Val kuugoAdditionalRatio(int hit);
// Kuugo: Toufukai: the charged attack's multiplier × the skill's / 100.
Val toufukaiRatio();

}  // namespace skillpanel::wanderer
