#pragma once
// Artifact pieces, sets and statistics, in their fixed orders.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class ArtifactAttr : std::uint8_t {
    atkPercent, hpPercent, defPercent, crPercent, cdPercent, em, erPercent, hp, atk, def,
    physicalDmg, pyroDmg, hydroDmg, cryoDmg, electroDmg, anemoDmg, geoDmg, dendroDmg, healingBonus
};
inline constexpr std::size_t kArtifactAttrCount = 19;

struct ArtifactAttrInfo {
    std::string_view name;     // member name: "crPercent"
    std::string_view label;    // display text: "Critical Rate"
    bool isPercent;
    double maxValue;           // largest sub-stat value; -1.0 when it cannot be a sub stat
    bool mainOnly;
    std::string_view saveKey;  // build-record key suffix; "" for main-only statistics
};

const std::array<ArtifactAttr, kArtifactAttrCount>& allArtifactAttrs();
const ArtifactAttrInfo& info(ArtifactAttr a);
inline std::string_view label(ArtifactAttr a) { return info(a).label; }
std::string toString(ArtifactAttr a);  // "ArtifactAttr.crPercent"

// By member name; nothing when no member has that name ("CRpercent" is a suffix, not a name).
std::optional<ArtifactAttr> artifactAttrFromName(std::string_view text);
// Property tag of the player-profile data; unknown tags give cdPercent.
ArtifactAttr artifactAttrFromAmbrTag(std::string_view tag);

enum class ArtifactType : std::uint8_t { flower, plume, sands, goblet, circlet };
inline constexpr std::size_t kArtifactTypeCount = 5;
inline constexpr std::array<ArtifactType, kArtifactTypeCount> kArtifactTypes = {
    ArtifactType::flower, ArtifactType::plume, ArtifactType::sands, ArtifactType::goblet,
    ArtifactType::circlet};

struct ArtifactTypeInfo {
    std::string_view name;
    int slot;  // the piece's number inside its build-record keys
    std::string_view label;
    std::string_view icon;
    std::span<const ArtifactAttr> allowedMainAttrs;  // in the order the main-stat choice offers
};

const ArtifactTypeInfo& info(ArtifactType t);
inline int slot(ArtifactType t) { return info(t).slot; }
inline std::string_view label(ArtifactType t) { return info(t).label; }
std::string toString(ArtifactType t);  // "ArtifactType.flower"
bool isAllowedMainAttr(ArtifactType t, ArtifactAttr a);

// Slot tag of the game-database format: lower-cased, first "equip_" removed, then
// dress/ring/shoes/necklace/bracer; nothing for anything else.
std::optional<ArtifactType> artifactTypeFromAmbrType(std::string_view text);
std::string_view toAmbrType(ArtifactType t);

enum class ArtifactSet : std::uint8_t {
    blizzard, troupe, royal, gladiator, maiden, thunderbird, thundersoother, reminiscenceofshime,
    tsuba, witch, echo, vermillion, pale, husk, blood, viridescent, archaic, tenacity, bolide,
    heartofdepth, oceanhued, glideddream, deepwood, desert, flower, nymph, glow, marechaussee,
    golden, daypast, nighttime, fragment, reverie
};
inline constexpr std::size_t kArtifactSetCount = 33;

struct ArtifactSetInfo {
    std::string_view name;  // the set key of the build state and record: "blizzard"
    std::string_view label;
};

const std::array<ArtifactSet, kArtifactSetCount>& allArtifactSets();
const ArtifactSetInfo& info(ArtifactSet s);
inline std::string_view label(ArtifactSet s) { return info(s).label; }
std::string toString(ArtifactSet s);  // "ArtifactSet.blizzard"
std::optional<ArtifactSet> artifactSetFromName(std::string_view key);
