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
    int constype;            // 1: C3 skill, C5 burst; 2: C3 burst, C5 skill; 3: C3 normal attack, C5 burst
};

inline constexpr std::size_t kCharacterInfoCount = 37;

const std::array<CharacterInfo, kCharacterInfoCount>& characterInfoMapping();
// The row of the character, or nullptr.
const CharacterInfo* characterInfo(std::string_view characterId);
