#pragma once
// What every stage of an engine pass reads: the build, the switches, the records fetched once
// for the pass, and the ids turned into integers so that the hundreds of "current X" and
// "weapon X" tests are integer compares.
#include <cstdint>
#include <limits>

#include "calculator/global_state.h"
#include "characters/character.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon.h"

struct PassContext {
    const GlobalState& gs;
    const Switches& sw;
    Results& r;

    const Character* character = nullptr;  // record of GlobalState.currentCharacter
    const Weapon* weapon = nullptr;        // record of GlobalState.weaponSelect

    // `currentcharacter` as a number (10000037); 0 for "diy" or any id that is not all digits.
    std::int64_t current = 0;
    // The equipped weapon record's id as a number (15502); 0 for a custom weapon.
    std::int64_t weaponId = 0;
    // Position of `currentcharacter` among the characters with talent tables; -1 for none.
    int talentBlock = -1;

    int level = 0;     // GlobalState.level, saturated into int
    int weaponLv = 0;  // GlobalState.weaponLv, saturated into int
    std::int64_t refinement = 1;  // r, GlobalState.weaponRef (1 to 5)

    bool isCurrent(std::int64_t id) const { return current == id; }
    bool isWeapon(std::int64_t id) const { return weaponId == id; }
};

// An id of decimal digits only as a number; 0 for anything else ("diy", "10000005-hydro").
std::int64_t numericId(std::string_view id);

// A 64-bit build value narrowed for a table or level lookup without wrapping around: values
// outside int's range saturate, so they still miss every table instead of aliasing a key.
inline int saturatingInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
