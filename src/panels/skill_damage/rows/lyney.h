#pragma once
// Lyney's (10000084) computed figures.
#include "panels/skill_damage/skill_rows.h"

namespace skillpanel::lyney {

// Conclusive Ovation: a DMG bonus of 60 + 20 per step while on, else 0.
Val ovationBonus();
// Perilous Performance: 80 while on, else 0; a percent of ATK on Pyrotechnic Strike, a DMG bonus
// on its variants.
Val perilousAmount();
// Bewildering Lights' bonus multiplier: the Prop Surplus stacks × the bonus per stack.
Val propSurplusRatio();
// "Bewildering Lights DMG 5stacks Prop Surplus:(m% + b%)", b = propSurplusRatio() to one decimal.
Title bewilderingLightsTitle();

}  // namespace skillpanel::lyney
