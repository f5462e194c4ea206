#pragma once
// Cyno's rows, and the part of them that changes shape with his burst state.
#include "panels/skill_damage/skill_rows.h"

namespace skillpanel {

// His normal-attack string, hit by hit, in either state: in the burst state six electro hits
// (the fourth twice) with the mastery section, of which the first and the first 4-hit take the
// aggravate addition; outside it five physical hits (the third twice), none taking it.
std::vector<Entry> cynoStringEntries();

}  // namespace skillpanel
