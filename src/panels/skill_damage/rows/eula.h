#pragma once
// Eula's rows, and the multipliers of her two Lightfall Swords.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// Lightfall Sword: base + per stack × Glacial Illumination stacks. Roiling Rime, the small
// sword of her skill: half the Lightfall Sword's base.
double eulaLightfallRatio(const Ctx& c);
double eulaRoilingRimeRatio(const Ctx& c);

}  // namespace skillpanel
