#pragma once
// Sangonomiya Kokomi's rows, and the one figure of them that is more than a talent multiplier.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// The HP ratio that her burst state adds to a normal or charged hit: the burst's bonus
// multiplier for that attack plus 15 % of her healing bonus while the state is on, else 0 (the
// section stays, adding nothing).
Val kokomiNereidRatio(const Val& burstBonusMultiplier);

}  // namespace skillpanel
