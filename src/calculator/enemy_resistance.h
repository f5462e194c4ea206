#pragma once
// The enemy table and the resistance formula: the chosen enemy's RES per element, lowered by
// the resistance-shred switches, stored on the build state at the start of every pass.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "utils/element_type.h"

struct EnemyRow {
    std::int64_t key = 0;
    std::string name;  // English; screens translate it before showing it
    // RES in percent (999 = immune), in the table's element order: physical, pyro, hydro,
    // dendro, electro, anemo, cryo, geo.
    std::array<std::int64_t, 8> res{};

    // RES against an element; 0 for ElementType::diy, which has no column.
    std::int64_t resistance(ElementType e) const;
};

// The 186 rows, keys 1 to 186 in order; read from the compiled-in table at the first call.
const std::vector<EnemyRow>& enemyMapping();

// The row under the key, or nullptr when the table has none.
const EnemyRow* findEnemy(std::int64_t key);

// Rewrites the eight resistances of GlobalState (without notifying) from the row of
// GlobalState::enemyType() and the shred switches. An enemy type that is not a key (only a build
// record can carry one) uses row 1. A Shenhe burst level outside its table throws LookupFailure.
void calResistance();
