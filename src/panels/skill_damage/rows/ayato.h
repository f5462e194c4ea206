#pragma once
// Kamisato Ayato's rows, and the share of max HP that Namisen adds to a Shunsuiken strike.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// The HP section of a Shunsuiken strike: per-stack percentage × Namisen stacks.
double ayatoNamisenRatio(const Ctx& c);

}  // namespace skillpanel
