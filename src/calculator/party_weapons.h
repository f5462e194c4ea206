#pragma once
// Elegy for the End and Freedom-Sworn give the party the same ATK buff, which does not stack: the
// higher refinement among the weapons whose switch is on counts, once. 0 when neither is on (a
// weapon that is switched off lends nothing, not even its refinement).
#include "variables/switches.h"

inline Int partyWeaponAtkRefinement(const Switches& s) {
    Int r = 0;
    if (s.elegyfortheendbuffOn) r = s.elegyfortheendref;
    if (s.freedomswornbuffOn && s.freedomswornref > r) r = s.freedomswornref;
    return r;
}
