#pragma once
// Raiden Shogun's rows, and the Resolve bonus that her burst state adds to its hits.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// The Resolve bonus in percent, per-stack percentage × Resolve stacks: the initial one of Musou
// no Hitotachi, and the one of the Musou Isshin attacks.
double raidenResolveBonusInit(const Ctx& c);
double raidenResolveBonus(const Ctx& c);

}  // namespace skillpanel
