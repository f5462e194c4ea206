#pragma once
// What the wiki's three catalogue grids show: the entries that pass the unreleased-content rule
// and the selected filter chips, in display order, the chips each grid offers, and the grid's
// column count for a window width. Widget-free, so the rules are tested without a screen.
#include <optional>
#include <set>
#include <span>
#include <vector>

#include <QString>

#include "artifacts/artifact_manager.h"
#include "characters/character_manager.h"
#include "utils/element_type.h"
#include "utils/weapon_type.h"
#include "weapons/weapon_manager.h"

enum class WikiListKind { characters, weapons, artifacts };

// The chips a user has selected; an empty set lets every entry through. Within one set the
// values are alternatives; all sets must pass.
struct WikiFilter {
    std::set<int> rarities;
    std::set<ElementType> elements;
    std::set<WeaponType> weaponTypes;
    bool spoilerMode = false;  // unreleased entries are shown only while it is on
};

// Columns of a grid in a window `width` pixels wide: 4 below 600, 6 below 1000, else 10.
int wikiGridColumns(int width);
// The tile's name size in pixels: 16 in windows wider than 1000, else 12.
int wikiTileNamePixels(int width);
// The chip row starts at the left edge only in windows wider than this; it is centred otherwise.
inline constexpr int kWikiChipsStartAlignedAbove = 1300;

// An artifact set's rarity: the last entry of its rarity list (0 for an empty list).
int artifactSetRarity(const ArtifactEntity& entity);

// Entries in the order a grid shows them: characters in catalogue order; weapons and artifact
// sets by rarity, highest first, then by id, greatest first (compared as UTF-16 code units).
std::vector<CharacterManager::Entry> shownCharacters(const CharacterManager::Entries& all,
                                                     const WikiFilter& filter);
std::vector<WeaponManager::Entry> shownWeapons(const WeaponManager::Entries& all,
                                               const WikiFilter& filter);
std::vector<ArtifactManager::Entry> shownArtifacts(const ArtifactManager::Entries& all,
                                                   const WikiFilter& filter);

// The chips of a grid, left to right.
struct WikiChips {
    std::vector<int> rarities;
    std::vector<ElementType> elements;
    std::vector<WeaponType> weaponTypes;
};
WikiChips wikiChips(WikiListKind kind);

// A weapon kind's short mark on its chip and on the tiles' badge, in the interface language,
// drawn while the kind's icon picture is missing. The five kinds' marks differ in every language
// (first letters would give claymore and catalyst the same "C").
QString weaponKindMark(WeaponType type);

// The colour of a rarity's chip and tile strip (0xAARRGGBB); none outside 1 to 5.
std::optional<Rgb> rarityColour(int rarity);
