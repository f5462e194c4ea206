/*
 * Builds the list of character row sets once, by expanding characters.def twice: first to declare
 * each row function, then to call them in order into a function-local static vector.
 * findCharacterRows scans that list and returns the first entry whose id matches.
 */
#include "panels/skill_damage/character_rows.h"

#include <vector>

namespace skillpanel {

#define SKILL_ROWS(function) CharacterRows function();
#include "panels/skill_damage/rows/characters.def"
#undef SKILL_ROWS

std::span<const CharacterRows> allCharacterRows() {
    static const std::vector<CharacterRows> all = [] {
        std::vector<CharacterRows> v;
#define SKILL_ROWS(function) v.push_back(function());
#include "panels/skill_damage/rows/characters.def"
#undef SKILL_ROWS
        return v;
    }();
    return all;
}

const CharacterRows* findCharacterRows(std::string_view id) {
    for (const CharacterRows& rows : allCharacterRows())
        if (rows.id == id) return &rows;
    return nullptr;
}

}  // namespace skillpanel
