#pragma once
// What the talent step copies for each character, as data: the row of the character's talent
// table, the talent whose level indexes it and the result slot (by name) that receives it. The
// result slots are resolved to pointers once (TalentBlocks); nothing here touches them.
#include <cstdint>
#include <span>
#include <string_view>

enum class TalentKind : std::uint8_t { normalAttack, skill, burst };  // natkLv, eskillLv, eburstLv

enum class TalentEntryForm : std::uint8_t {
    fixedRow,          // `row` at the level of `kind`
    stackLevelRow,     // Yae Miko: row = `row` + stack level in decimal + `rowSuffix`
    sacredRiteSwitch,  // Cyno: `row` at `kind` while cynosacredriteOn, else `offRow` at `offKind`
};

struct TalentBlockEntry {
    std::string_view characterId;
    TalentEntryForm form;
    TalentKind kind;
    std::string_view row;
    std::string_view slot;
    TalentKind offKind = TalentKind::normalAttack;  // sacredRiteSwitch only
    std::string_view offRow = {};                   // sacredRiteSwitch only
    std::string_view rowSuffix = {};                // stackLevelRow only
    int stackLevels = 0;                            // stackLevelRow only: stack levels 1 to this
};

// The blocks of the 36 characters, in the order of kTalentCharacters; within a block in the order
// of the lookups (which decides what a failing pass has already written).
std::span<const TalentBlockEntry> talentBlockEntries();

// The rows read at the start of every pass, whoever is current, before the sections that use them.
struct EarlyTalentRow {
    std::string_view table;
    std::string_view row;
    TalentKind kind;
    std::string_view slot;
};
// In the order in which they are read.
std::span<const EarlyTalentRow> earlyTalentRows();
