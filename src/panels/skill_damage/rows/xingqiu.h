#pragma once
// Xingqiu's rows, and the one figure of them that is more than a talent multiplier.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// The ATK ratio of a Rainscreen hit: its talent multiplier, half as much again while the fourth
// constellation's bonus is on. The titles print the bare multiplier.
Val xingqiuRainscreenRatio(const Val& multiplier);

}  // namespace skillpanel
