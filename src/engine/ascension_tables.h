#pragma once
// The constant ascension tables: character id to the value of one statistic at the character
// levels 1, 10, 20, …, 90 (the state before ascension at 20 to 80). A character without a row
// takes the default its stage names; a level between two of those takes the value of the next
// one above it (81 to 89 that of 90), and a level outside 1 to 90 has none.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "variables/var_types.h"

inline constexpr std::size_t kAscensionLevelCount = 10;

// The position among 1, 10, …, 90 of the lowest of them that is not below `level`. Throws
// LookupFailure naming the table and the character for a level outside 1 to 90.
std::size_t ascensionLevelIndex(std::string_view table, std::int64_t characterId, int level);

template <class T>
struct AscensionRow {
    std::int64_t characterId;  // 10000070
    std::array<T, kAscensionLevelCount> values;
};

template <class T, std::size_t N>
struct AscensionTable {
    std::string_view name;
    std::array<AscensionRow<T>, N> rows;

    const AscensionRow<T>* find(std::int64_t characterId) const {
        for (const AscensionRow<T>& row : rows)
            if (row.characterId == characterId) return &row;
        return nullptr;
    }

    // The character's value at `level`, or `fallback` when the table has no row for it.
    T at(std::int64_t characterId, int level, T fallback) const {
        const AscensionRow<T>* row = find(characterId);
        return row ? row->values[ascensionLevelIndex(name, characterId, level)] : fallback;
    }
};

namespace ascension_detail {
using Reals = std::array<double, kAscensionLevelCount>;
// The curve that the HP % rows and the element DMG % rows share.
inline constexpr Reals kSixSteps = {0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8};
inline constexpr Reals kDefPercent = {0, 0, 0, 0, 0, 7.5, 15, 15, 22.5, 30};
inline constexpr Reals kCritRate = {5, 5, 5, 5, 5, 9.8, 14.6, 14.6, 19.4, 24.2};
inline constexpr Reals kCritDamage = {50, 50, 50, 50, 50, 59.6, 69.2, 69.2, 78.8, 88.4};
inline constexpr Reals kHealing = {0, 0, 0, 0, 0, 5.5, 11.1, 11.1, 16.6, 22.1};
}  // namespace ascension_detail

// HP %: Nilou, Dehya, Baizhu.
inline constexpr AscensionTable<double, 3> ascensionHpMapping{
    "ascensionHpMapping",
    {{{10000070, ascension_detail::kSixSteps},
      {10000079, ascension_detail::kSixSteps},
      {10000082, ascension_detail::kSixSteps}}}};

// DEF %: Noelle.
inline constexpr AscensionTable<double, 1> ascensionDefMapping{
    "ascensionDefMapping", {{{10000034, ascension_detail::kDefPercent}}}};

// Elemental mastery, integers: Xiangling, Nahida.
inline constexpr AscensionTable<Int, 2> ascensionEmMapping{
    "ascensionEmMapping",
    {{{10000023, {0, 0, 0, 0, 0, 24, 48, 48, 72, 96}},
      {10000073, {0, 0, 0, 0, 0, 29, 58, 58, 86, 115}}}}};

// Crit rate % (base 5 included).
inline constexpr AscensionTable<double, 10> ascensionCrMapping{
    "ascensionCrMapping",
    {{{10000049, ascension_detail::kCritRate},
      {10000057, ascension_detail::kCritRate},
      {10000026, ascension_detail::kCritRate},
      {10000058, ascension_detail::kCritRate},
      {10000060, ascension_detail::kCritRate},
      {10000075, ascension_detail::kCritRate},
      {10000084, ascension_detail::kCritRate},
      {10000089, ascension_detail::kCritRate},
      {10000094, ascension_detail::kCritRate},
      {10000098, ascension_detail::kCritRate}}}};

// Crit damage % (base 50 included).
inline constexpr AscensionTable<double, 11> ascensionCdMapping{
    "ascensionCdMapping",
    {{{10000037, ascension_detail::kCritDamage},
      {10000002, ascension_detail::kCritDamage},
      {10000046, ascension_detail::kCritDamage},
      {10000051, ascension_detail::kCritDamage},
      {10000066, ascension_detail::kCritDamage},
      {10000071, ascension_detail::kCritDamage},
      {10000042, ascension_detail::kCritDamage},
      {10000087, ascension_detail::kCritDamage},
      {10000086, ascension_detail::kCritDamage},
      {10000091, ascension_detail::kCritDamage},
      {10000096, ascension_detail::kCritDamage}}}};

// Healing bonus %: Jean.
inline constexpr AscensionTable<double, 1> ascensionHealingMapping{
    "ascensionHealingMapping", {{{10000003, ascension_detail::kHealing}}}};

// Element DMG % of the character part: Tartaglia and Sangonomiya Kokomi (Hydro), Zhongli (Geo),
// Tighnari and Alhaitham (Dendro).
inline constexpr AscensionTable<double, 2> ascensionHydroDmgMapping{
    "ascensionHydroDmgMapping",
    {{{10000033, ascension_detail::kSixSteps}, {10000054, ascension_detail::kSixSteps}}}};
inline constexpr AscensionTable<double, 1> ascensionGeoDmgMapping{
    "ascensionGeoDmgMapping", {{{10000030, ascension_detail::kSixSteps}}}};
inline constexpr AscensionTable<double, 2> ascensionDendroDmgMapping{
    "ascensionDendroDmgMapping",
    {{{10000069, ascension_detail::kSixSteps}, {10000078, ascension_detail::kSixSteps}}}};
