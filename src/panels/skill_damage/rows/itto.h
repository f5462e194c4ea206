#pragma once
// Arataki Itto's rows, and what his charged slashes take beside their multipliers.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// The DEF section of a charged slash (35 with Bloodline of the Crimson Oni, else 0) and its own
// extra crit damage (70 with his sixth constellation, else 0); both are passed either way.
double ittoSlashDefRatio(const Ctx& c);
double ittoSlashCritDamage(const Ctx& c);

}  // namespace skillpanel
