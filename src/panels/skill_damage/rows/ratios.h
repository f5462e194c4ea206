#pragma once
// Figures of the character rows that are worked out from several variables: each is one named
// function of the state, defined in its character's file, used there through fn() in every row
// that needs it, and checked on its own by the tests. All are percentages.
#include "panels/skill_damage/skill_expr.h"

namespace skillpanel {

// Raiden Shogun: the Resolve bonus, per-stack percentage × Resolve stacks; the initial one for
// Musou no Hitotachi and the one of the Musou Isshin attacks.
double raidenResolveBonusInit(const Ctx& c);
double raidenResolveBonus(const Ctx& c);

// Hu Tao: the Spirit Soother multiplier, the low-HP one while her HP is below half.
double hutaoSpiritSootherRatio(const Ctx& c);

// Arataki Itto's charged slashes: the DEF section (35 with Bloodline of the Crimson Oni, else 0)
// and their own extra crit damage (70 with his sixth constellation, else 0), passed either way.
double ittoSlashDefRatio(const Ctx& c);
double ittoSlashCritDamage(const Ctx& c);

// Eula: Lightfall Sword, base + per stack × Glacial Illumination stacks; Roiling Rime, half of
// the Lightfall Sword's base.
double eulaLightfallRatio(const Ctx& c);
double eulaRoilingRimeRatio(const Ctx& c);

// Kamisato Ayato: the HP section of a Shunsuiken hit, per-stack percentage × Namisen stacks.
double ayatoNamisenRatio(const Ctx& c);

}  // namespace skillpanel
