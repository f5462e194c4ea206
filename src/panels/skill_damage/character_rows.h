#pragma once
// The rows of each character, one file per character under rows/, listed in rows/characters.def.
//
// Adding a character: write rows/<name>.cpp defining `CharacterRows <name>Rows()` (the character
// id and its blocks, built from the vocabulary of skill_rows.h), then uncomment its line in
// rows/characters.def. The frame (skill_panel_model.cpp) already knows where every character's
// blocks stand in each box; nothing else changes.
#include <span>
#include <string_view>
#include <vector>

#include "panels/skill_damage/skill_rows.h"

namespace skillpanel {

struct CharacterRows {
    std::string_view id;
    // The blocks of each box, in the order the frame places them (one block unless the frame
    // puts a spacer of its own between two blocks of the character, as for Ganyu's skill box).
    std::vector<Node> normal;
    std::vector<Node> skill;
    std::vector<Node> burst;
};

// Every character with rows, in the order of characters.def.
std::span<const CharacterRows> allCharacterRows();
// nullptr for a character without rows.
const CharacterRows* findCharacterRows(std::string_view id);

// Rows that do not depend on the character: the weapon rows at the end of the normal box and
// the reactions box.
const Node& weaponRows();
const Node& reactionRows();

}  // namespace skillpanel
