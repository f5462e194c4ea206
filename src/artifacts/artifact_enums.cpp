/*
 * Holds the fixed tables behind the artifact enumerations and the lookups over them. Each info()
 * overload indexes its table by the enumeration's numeric value, so every table row must stay in
 * enumeration order. The name searches and the two game-database conversions scan the tables
 * linearly and compare text exactly, apart from the case folding of slot tags. toString prefixes a
 * member name with its enumeration's name.
 */
#include "artifacts/artifact_enums.h"

#include <cctype>

namespace {
using A = ArtifactAttr;

// Rows follow ArtifactAttr's order because info() indexes this array by the enumeration value; the
// main-only rows carry maxValue -1.0 and an empty save key.
constexpr std::array<ArtifactAttrInfo, kArtifactAttrCount> kAttrInfo = {{
    {"atkPercent", "ATK", true, 34.8, false, "atkpercent"},
    {"hpPercent", "HP", true, 34.8, false, "hppercent"},
    {"defPercent", "DEF", true, 43.8, false, "defpercent"},
    {"crPercent", "Critical Rate", true, 23.4, false, "CRpercent"},
    {"cdPercent", "Critical Damage", true, 46.8, false, "CDpercent"},
    {"em", "Elemental Mastery", false, 138, false, "EM"},
    {"erPercent", "Energy Recharge", true, 39.0, false, "ERpercent"},
    {"hp", "HP", false, 1794, false, "hp"},
    {"atk", "ATK", false, 114, false, "atk"},
    {"def", "DEF", false, 138, false, "def"},
    {"physicalDmg", "Physical Damage", true, -1.0, true, ""},
    {"pyroDmg", "Pyro Damage", true, -1.0, true, ""},
    {"hydroDmg", "Hydro Damage", true, -1.0, true, ""},
    {"cryoDmg", "Cryo Damage", true, -1.0, true, ""},
    {"electroDmg", "Electro Damage", true, -1.0, true, ""},
    {"anemoDmg", "Anemo Damage", true, -1.0, true, ""},
    {"geoDmg", "Geo Damage", true, -1.0, true, ""},
    {"dendroDmg", "Dendro Damage", true, -1.0, true, ""},
    {"healingBonus", "Healing Bonus", true, -1.0, true, ""},
}};

// Iteration order for allArtifactAttrs, attrOnCount and artifactAttrFromName; it lists each
// statistic once, in enumeration order.
constexpr std::array<ArtifactAttr, kArtifactAttrCount> kAllAttrs = {
    A::atkPercent,  A::hpPercent, A::defPercent, A::crPercent,  A::cdPercent,
    A::em,          A::erPercent, A::hp,         A::atk,        A::def,
    A::physicalDmg, A::pyroDmg,   A::hydroDmg,   A::cryoDmg,    A::electroDmg,
    A::anemoDmg,    A::geoDmg,    A::dendroDmg,  A::healingBonus};

struct TagRow {
    std::string_view tag;
    ArtifactAttr attr;
};
// Matched by exact, case-sensitive equality, so "FIGHT_PROP_HP" and "FIGHT_PROP_HP_PERCENT" cannot
// be confused whatever their order; cdPercent has no row and comes only from the fallback for
// unlisted tags.
constexpr TagRow kTags[] = {
    {"FIGHT_PROP_HP_PERCENT", A::hpPercent},
    {"FIGHT_PROP_DEFENSE_PERCENT", A::defPercent},
    {"FIGHT_PROP_ATTACK_PERCENT", A::atkPercent},
    {"FIGHT_PROP_ELEMENT_MASTERY", A::em},
    {"FIGHT_PROP_CHARGE_EFFICIENCY", A::erPercent},
    {"FIGHT_PROP_PHYSICAL_ADD_HURT", A::physicalDmg},
    {"FIGHT_PROP_FIRE_ADD_HURT", A::pyroDmg},
    {"FIGHT_PROP_WATER_ADD_HURT", A::hydroDmg},
    {"FIGHT_PROP_ICE_ADD_HURT", A::cryoDmg},
    {"FIGHT_PROP_ELEC_ADD_HURT", A::electroDmg},
    {"FIGHT_PROP_WIND_ADD_HURT", A::anemoDmg},
    {"FIGHT_PROP_ROCK_ADD_HURT", A::geoDmg},
    {"FIGHT_PROP_GRASS_ADD_HURT", A::dendroDmg},
    {"FIGHT_PROP_HP", A::hp},
    {"FIGHT_PROP_ATTACK", A::atk},
    {"FIGHT_PROP_DEFENSE", A::def},
    {"FIGHT_PROP_CRITICAL", A::crPercent},
    // The profile service's healing-bonus tag; without it an imported healer's circlet
    // would turn into crit damage.
    {"FIGHT_PROP_HEAL_ADD", A::healingBonus},
};

// Allowed main stats per piece, in the order the main-stat choice offers them; flower and plume
// each allow one.
constexpr ArtifactAttr kFlowerMain[] = {A::hp};
constexpr ArtifactAttr kPlumeMain[] = {A::atk};
constexpr ArtifactAttr kSandsMain[] = {A::hpPercent, A::atkPercent, A::defPercent, A::em,
                                       A::erPercent};
constexpr ArtifactAttr kGobletMain[] = {A::hpPercent,  A::atkPercent, A::defPercent,
                                        A::em,         A::physicalDmg, A::pyroDmg,
                                        A::hydroDmg,   A::cryoDmg,    A::electroDmg,
                                        A::anemoDmg,   A::geoDmg,     A::dendroDmg};
constexpr ArtifactAttr kCircletMain[] = {A::hpPercent, A::atkPercent, A::defPercent,  A::em,
                                         A::crPercent, A::cdPercent,  A::healingBonus};

// Indexed by ArtifactType; slot numbers run 1 to 5 in the same order, and each row's span points
// at one of the lists above.
const std::array<ArtifactTypeInfo, kArtifactTypeCount> kTypeInfo = {{
    {"flower", 1, "Flower", "images/Icon_Flower_of_Life.png", kFlowerMain},
    {"plume", 2, "Plume", "images/Icon_Plume_of_Death.png", kPlumeMain},
    {"sands", 3, "Sands", "images/Icon_Sands_of_Eon.png", kSandsMain},
    {"goblet", 4, "Goblet", "images/Icon_Goblet_of_Eonothem.png", kGobletMain},
    {"circlet", 5, "Circlet", "images/Icon_Circlet_of_Logos.png", kCircletMain},
}};

// Game-database slot names, indexed by ArtifactType: bracer is the flower, necklace the plume,
// shoes the sands, ring the goblet and dress the circlet.
constexpr std::array<std::string_view, kArtifactTypeCount> kAmbr = {"bracer", "necklace", "shoes",
                                                                     "ring", "dress"};

// Indexed by ArtifactSet, so rows follow the enumeration; each name is the set key stored in
// builds and repeats the enumerator's spelling.
constexpr std::array<ArtifactSetInfo, kArtifactSetCount> kSetInfo = {{
    {"blizzard", "Blizzard Strayer"},
    {"troupe", "Troupe's Dawnlight"},
    {"royal", "Noblesse Oblige"},
    {"gladiator", "Gladiator's Finale"},
    {"maiden", "Maiden Beloved"},
    {"thunderbird", "Thundering Fury"},
    {"thundersoother", "Thundersoother"},
    {"reminiscenceofshime", "Reminiscence of Shime"},
    {"tsuba", "Emblem of Severed Fate"},
    {"witch", "Crimson Witch of Flames"},
    {"echo", "Echoes of an Offering"},
    {"vermillion", "Vermillion Hereafter"},
    {"pale", "Pale Flame"},
    {"husk", "Husk of Opulent Dreams"},
    {"blood", "Bloodstained Chivalry"},
    {"viridescent", "Viridescent Venerer"},
    {"archaic", "Archaic Petra"},
    {"tenacity", "Tenacity of the Millelith"},
    {"bolide", "Retracing Bolide"},
    {"heartofdepth", "Heart of Depth"},
    {"oceanhued", "Ocean-Hued Clam"},
    {"glideddream", "Gilded Dreams"},
    {"deepwood", "Deepwood Memories"},
    {"desert", "Desert Pavilion Chronicle"},
    {"flower", "Flower of Paradise Lost"},
    {"nymph", "Nymph\u2019s Dream"},
    {"glow", "Vourukasha\u2019s Glow"},
    {"marechaussee", "Marechaussee Hunter"},
    {"golden", "Golden Troupe"},
    {"daypast", "Song of Days Past"},
    {"nighttime", "Nighttime Whispers in the Echoing Woods"},
    {"fragment", "Fragment of Harmonic Whimsy"},
    {"reverie", "Unfinished Reverie"},
}};

// Built at compile time by casting 0 to 32, so it always follows the enumeration without a
// hand-written list.
constexpr std::array<ArtifactSet, kArtifactSetCount> kAllSets = [] {
    std::array<ArtifactSet, kArtifactSetCount> out{};
    for (std::size_t i = 0; i < kArtifactSetCount; ++i) out[i] = static_cast<ArtifactSet>(i);
    return out;
}();
}  // namespace

const std::array<ArtifactAttr, kArtifactAttrCount>& allArtifactAttrs() { return kAllAttrs; }
const ArtifactAttrInfo& info(ArtifactAttr a) { return kAttrInfo[static_cast<std::size_t>(a)]; }
std::string toString(ArtifactAttr a) { return "ArtifactAttr." + std::string(info(a).name); }

std::optional<ArtifactAttr> artifactAttrFromName(std::string_view text) {
    for (ArtifactAttr a : kAllAttrs)
        if (info(a).name == text) return a;
    return std::nullopt;
}

// Any unlisted or empty tag returns cdPercent rather than failing, so callers cannot tell an
// unknown tag from Critical Damage.
ArtifactAttr artifactAttrFromAmbrTag(std::string_view tag) {
    for (const TagRow& row : kTags)
        if (row.tag == tag) return row.attr;
    return A::cdPercent;
}

const ArtifactTypeInfo& info(ArtifactType t) { return kTypeInfo[static_cast<std::size_t>(t)]; }
std::string toString(ArtifactType t) { return "ArtifactType." + std::string(info(t).name); }

// Example: sands with crPercent gives false, circlet with crPercent gives true.
bool isAllowedMainAttr(ArtifactType t, ArtifactAttr a) {
    for (ArtifactAttr m : info(t).allowedMainAttrs)
        if (m == a) return true;
    return false;
}

std::optional<ArtifactType> artifactTypeFromAmbrType(std::string_view text) {
    std::string s(text);
    // Bytes go through unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first "equip_" anywhere in the text is removed, not only a prefix: "EQUIP_BRACER"
    // becomes "bracer" and gives flower, while "flower" itself gives nothing.
    if (auto pos = s.find("equip_"); pos != std::string::npos) s.erase(pos, 6);
    for (ArtifactType t : kArtifactTypes)
        if (kAmbr[static_cast<std::size_t>(t)] == s) return t;
    return std::nullopt;
}

std::string_view toAmbrType(ArtifactType t) { return kAmbr[static_cast<std::size_t>(t)]; }

const std::array<ArtifactSet, kArtifactSetCount>& allArtifactSets() { return kAllSets; }
const ArtifactSetInfo& info(ArtifactSet s) { return kSetInfo[static_cast<std::size_t>(s)]; }
std::string toString(ArtifactSet s) { return "ArtifactSet." + std::string(info(s).name); }

// Exact match on the set key: "witch" gives witch, while a display label such as "Crimson Witch of
// Flames" gives nothing.
std::optional<ArtifactSet> artifactSetFromName(std::string_view key) {
    for (ArtifactSet s : kAllSets)
        if (info(s).name == key) return s;
    return std::nullopt;
}
