#pragma once
// The per-character information table: one row per character the calculation supports, in the
// order the community build page offers them, then the custom character.
#include <array>
#include <cstdint>
#include <string_view>

struct CharacterInfo {
    std::string_view id;
    std::string_view en;     // English name
    std::string_view wtype;  // WeaponType key
    int energy;              // energy cost of the elemental burst
    std::uint32_t tcolor;    // 0xAARRGGBB, opaque
    // Talents raised by constellations 3 and 5: 1 skill then burst, 2 burst then skill,
    // 3 normal attack then burst.
    int constype;
};

inline constexpr std::size_t kCharacterInfoCount = 37;

const std::array<CharacterInfo, kCharacterInfoCount>& characterInfoMapping();
// The row of the character, or nullptr.
const CharacterInfo* characterInfo(std::string_view characterId);
