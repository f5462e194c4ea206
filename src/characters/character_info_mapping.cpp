/*
 * Holds one fixed row per character and answers lookups by id with a linear scan over that table.
 * The rows live in static storage, so the reference and the pointers handed out stay valid for the
 * whole run of the program.
 */
#include "characters/character_info_mapping.h"

namespace {
// "energy" is the game's burst cost, which the Raiden skill buff multiplies; the four marked rows
// differ from an older copy of this table that had them wrong.
constexpr std::array<CharacterInfo, kCharacterInfoCount> kTable = {{
    {"10000037", "Ganyu", "bow", 60, 0xFF2196F3, 2},  // corrected
    {"10000049", "Yoimiya", "bow", 60, 0xFFF44336, 1},
    {"10000002", "Kamisato Ayaka", "sword", 80, 0xFF2196F3, 2},
    {"10000052", "Raiden Shogun", "pole", 90, 0xFF9C27B0, 2},
    {"10000051", "Eula", "claymore", 80, 0xFF2196F3, 2},
    {"10000046", "Hu Tao", "pole", 60, 0xFFF44336, 1},
    {"10000057", "Arataki Itto", "claymore", 70, 0xFF795548, 1},
    {"10000026", "Xiao", "pole", 70, 0xFF4CAF50, 1},
    {"10000030", "Zhongli", "pole", 40, 0xFF795548, 1},
    {"10000058", "Yae Miko", "catalyst", 90, 0xFF9C27B0, 1},
    {"10000066", "Kamisato Ayato", "sword", 80, 0xFF3F51B5, 1},
    {"10000025", "Xingqiu", "sword", 80, 0xFF3F51B5, 2},
    {"10000023", "Xiangling", "pole", 80, 0xFFF44336, 2},
    {"10000060", "Yelan", "bow", 70, 0xFF3F51B5, 2},
    {"10000033", "Tartaglia", "bow", 60, 0xFF3F51B5, 1},  // corrected
    {"10000054", "Sangonomiya Kokomi", "catalyst", 70, 0xFF3F51B5, 2},
    {"10000069", "Tighnari", "bow", 40, 0xFF8BC34A, 2},
    {"10000070", "Nilou", "sword", 70, 0xFF3F51B5, 2},
    {"10000071", "Cyno", "pole", 80, 0xFF9C27B0, 2},
    {"10000073", "Nahida", "catalyst", 50, 0xFF8BC34A, 1},
    {"10000042", "Keqing", "sword", 40, 0xFF9C27B0, 2},
    {"10000031", "Fischl", "bow", 60, 0xFF9C27B0, 1},
    {"10000075", "The Wanderer", "catalyst", 60, 0xFF4CAF50, 2},
    {"10000078", "Alhaitham", "sword", 70, 0xFF8BC34A, 1},
    {"10000079", "Dehya", "claymore", 70, 0xFFF44336, 2},
    {"10000082", "Baizhu", "catalyst", 80, 0xFF8BC34A, 2},
    {"10000003", "Jean", "sword", 80, 0xFF4CAF50, 2},
    {"10000034", "Noelle", "claymore", 60, 0xFF795548, 1},
    {"10000084", "Lyney", "bow", 60, 0xFFF44336, 3},
    {"10000087", "Neuvillette", "catalyst", 70, 0xFF3F51B5, 3},  // corrected
    {"10000086", "Wriothesley", "catalyst", 60, 0xFF2196F3, 3},
    {"10000089", "Furina", "sword", 60, 0xFF3F51B5, 2},
    {"10000091", "Navia", "claymore", 60, 0xFFFFEB3B, 1},
    {"10000094", "Chiori", "sword", 50, 0xFFFFEB3B, 1},  // corrected
    {"10000096", "Arlecchino", "pole", 60, 0xFFF44336, 3},
    {"10000098", "Clorinde", "sword", 60, 0xFF9C27B0, 1},
    {"diy", "Custom Character", "diy", 0, 0xFF9E9E9E, 2},
}};
}  // namespace

// The whole table, in the row order the header describes, with the custom character "diy" as the
// last of its 37 rows.
const std::array<CharacterInfo, kCharacterInfoCount>& characterInfoMapping() { return kTable; }

// Compares each row's id in table order against the key, exactly and case-sensitively, and returns
// the address of the first match. "diy" finds the custom row, so it does not give nullptr here.
const CharacterInfo* characterInfo(std::string_view characterId) {
    for (const CharacterInfo& row : kTable)
        if (row.id == characterId) return &row;
    // Any id not in the table, the empty one included, ends here; callers must test the result
    // before reading from it.
    return nullptr;
}
