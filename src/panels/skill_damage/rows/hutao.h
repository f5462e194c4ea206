#pragma once
// Hu Tao's rows, and the one figure of them that is more than a talent multiplier.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// The Spirit Soother multiplier: the low-HP one while her HP is below half.
double hutaoSpiritSootherRatio(const Ctx& c);

}  // namespace skillpanel
