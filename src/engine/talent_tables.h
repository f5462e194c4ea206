#pragma once
// The talent tables of the 36 supported characters: for each row (a hit's multiplier or another
// per-level number) the values at talent levels 1 to 15. Embedded as
// ":/engine/data/talents/<character id>.json" and parsed once, at first use.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTalentLevelCount = 15;  // levels 1 to 15

struct TalentRow {
    std::string name;  // matched exactly: case, blanks, punctuation (’ differs from ')
    std::array<double, kTalentLevelCount> values{};  // index 0 is level 1; whole numbers as reals
};

struct TalentTable {
    std::string characterId;      // "10000037"
    std::string name;             // "ganyuTalentMapping"
    std::vector<TalentRow> rows;  // file order

    const TalentRow* findRow(std::string_view rowName) const;  // nullptr when the table lacks it
};

// One character with a talent table, in the order the talent step tries them.
struct TalentCharacter {
    std::string_view id;
    std::string_view table;
    std::string_view name;
};
inline constexpr std::size_t kTalentCharacterCount = 36;
extern const std::array<TalentCharacter, kTalentCharacterCount> kTalentCharacters;

// The position of a character in kTalentCharacters, or kNoTalentBlock (the custom character
// "diy" and every id without a table). Exact text comparison.
inline constexpr int kNoTalentBlock = -1;
int talentBlockIndex(std::string_view characterId);

// All 36 tables in the order of kTalentCharacters, parsed on the first call. A table whose file
// cannot be read, or a row that is not 15 numbers, is left out (and logged), so that every lookup
// of it fails.
const std::vector<TalentTable>& talentTables();
const TalentTable* findTalentTable(std::string_view tableName);  // "ganyuTalentMapping"

// The lookup: the row's value at `level` (1 to 15). Throws LookupFailure when the table lacks
// the row or the level is outside 1 to 15; the message names table, row and level.
double talentLookup(const TalentTable& table, std::string_view rowName, int level);
double talentLookup(std::string_view tableName, std::string_view rowName, int level);
// The same for a row found beforehand (nullptr: the table lacks `rowName`). No allocation unless
// it throws.
double talentLookup(const TalentTable& table, const TalentRow* row, std::string_view rowName,
                    int level);

// Hu Tao's "paramita atk increase" (percent of max HP) at her skill level; read by the ATK stage
// and the statistics panels outside the talent step. Throws LookupFailure like talentLookup.
double hutaoParamitaAtkIncrease(int skillLevel);
