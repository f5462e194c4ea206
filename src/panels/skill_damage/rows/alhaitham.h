#pragma once
// Alhaitham's (10000078) computed figures.
#include <vector>

#include "panels/skill_damage/skill_rows.h"

namespace skillpanel::alhaitham {

// The DMG bonus his elemental mastery gives the projections and the burst: EM × 0.1 percent, at
// most 100.
Val masteryBonus();
// The instances of the burst for a mirror count (0 to 3): 4 + 2 × count, each one the single
// instance with the mastery bonus; the 1st, 4th, 7th and 10th take the spread addition, the
// others leave it out.
std::vector<Entry> burstInstances(int mirrors);

}  // namespace skillpanel::alhaitham
