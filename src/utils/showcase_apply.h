#pragma once
// Turning one showcased character of the profile service's reply into the current build. The
// entry is read and checked whole first (planShowcasedCharacter, no side effects), so that a
// malformed reply changes nothing; then the plan is written through the build state's setters.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "artifacts/artifact_enums.h"
#include "utils/json_fwd.h"

struct ShowcasePiece {
    bool found = false;                    // an entry of "equipList" fits this slot
    std::string setName;                   // the set key, "" for a set number not known
    std::optional<ArtifactAttr> mainAttr;  // none: the slot keeps its main stat
    std::vector<std::pair<ArtifactAttr, double>> subStats;  // in reply order
};

struct ShowcasePlan {
    std::string character;  // the apply id
    int level = 0;
    int cons = 0;
    int natkLv = 0, eskillLv = 0, eburstLv = 0;  // constellation bonus included
    std::string weapon;
    std::optional<int> weaponLv;   // none: stays as it is (no weapon in the entry)
    std::optional<int> weaponRef;  // none: stays as it is
    std::array<ShowcasePiece, kArtifactTypeCount> pieces;  // flower, plume, sands, goblet, circlet
    std::vector<std::string> setNames;                     // one per found piece, in slot order
    std::optional<std::string> setA, setB;                 // none: the field stays as it is
};

// The game's set number ("15003") to the set key; "" for a number not in the table.
std::string_view artifactSetKeyFromGameId(std::string_view gameSetId);

// The scan of the set names: a name counted 4 or more times is both sets; otherwise the first
// name counted twice or more is set A and the last later one set B. Names in order of first
// occurrence. Each side is none when the scan picks nothing.
std::pair<std::optional<std::string>, std::optional<std::string>> chooseArtifactSets(
    const std::vector<std::string>& setNames);

// Reads the entry at `position` of the reply's "avatarInfoList" for the character `applyId`.
// Fails (nullopt, `error` says why) when the entry is missing or malformed or the character
// is not in the catalogue, or when a sub stat's magnitude is beyond what any build holds
// (kMaxBuildMagnitude). Values the build could not hold are kept in range: levels, talent
// levels, constellation and refinement are clamped; a weapon id the catalogue does not know
// gives the custom weapon of the character's weapon kind, still with the entry's level and
// refinement; no weapon at all gives that custom weapon with the level and refinement as they
// were (the weapon preset runs either way when the plan is applied); a main stat a slot cannot
// have and a set key that names no set leave the field as it is.
std::optional<ShowcasePlan> planShowcasedCharacter(const Json& reply, int position,
                                                   std::string_view applyId,
                                                   std::string* error = nullptr);

// Writes the plan through the build state's setters (each notifies), switches the theme to the
// character's element, runs the weapon and set presets and then the engine.
void applyShowcasePlan(const ShowcasePlan& plan);

// Plan and apply; false (logged, nothing changed) when the entry cannot be applied.
bool setPanelFromUid(const Json& reply, int position, std::string_view applyId);
