#pragma once
// The character record of the catalogue files: names, images, element and weapon kind, one row
// of base statistics per level, the talents and the constellations. Records only store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/required.h"
#include "utils/base_entity.h"

using Json = nlohmann::ordered_json;

// One level row. Flat values are plain numbers; every other value is a fraction (0.288 = 28.8 %).
struct CharacterLeveldata {
    static constexpr std::string_view kTypeName = "CharacterLeveldata";

    std::string level;  // decimal text of the level; "80+" is the row after the ascension at 80
    double baseHp = 0.0;
    double baseAttack = 0.0;
    double baseDefense = 0.0;
    double chargeEfficiency = 0.0;
    double elementMastery = 0.0;
    double healAdd = 0.0;
    double criticalHurt = 0.0;
    double defensePercent = 0.0;
    double critical = 0.0;
    double attackPercent = 0.0;
    double physicalAddHurt = 0.0;
    double rockAddHurt = 0.0;
    double fireAddHurt = 0.0;
    double windAddHurt = 0.0;
    double grassAddHurt = 0.0;
    double waterAddHurt = 0.0;
    double iceAddHurt = 0.0;
    double elecAddHurt = 0.0;
    double hpPercent = 0.0;

    static CharacterLeveldata fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CharacterLeveldata&) const = default;
};

// A talent's multiplier table at one level: parallel line lists and the numbers they refer to.
struct CharacterTalentdataLevelmultiplier {
    static constexpr std::string_view kTypeName = "CharacterTalentdataLevelmultiplier";

    std::int64_t level = 0;
    Required<std::vector<std::string>> descriptionEN{"descriptionEN"};
    Required<std::vector<std::string>> descriptionCN{"descriptionCN"};
    Required<std::vector<std::string>> descriptionJP{"descriptionJP"};
    Required<std::vector<double>> params{"params"};

    static CharacterTalentdataLevelmultiplier fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CharacterTalentdataLevelmultiplier&) const = default;
};

struct CharacterTalentdata {
    static constexpr std::string_view kTypeName = "CharacterTalentdata";

    std::string id;
    std::string eNname;
    std::string cNname;
    std::string jAname;
    std::string imageurl;
    std::string descriptionEN;
    std::string descriptionCN;
    std::string descriptionJP;
    std::int64_t cooldown = 0;
    std::int64_t cost = 0;
    std::string type;
    std::string ttype;
    std::int64_t maxlevel = 0;  // 0: no levels
    // The row for talent level L is at position L - 1.
    Required<std::vector<CharacterTalentdataLevelmultiplier>> levelmultiplier{"levelmultiplier"};

    static CharacterTalentdata fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CharacterTalentdata&) const = default;
};

struct CharacterConstellation {
    static constexpr std::string_view kTypeName = "CharacterConstellation";

    std::int64_t level = 0;
    std::string eNname;
    std::string cNname;
    std::string jAname;
    std::string imageurl;
    std::string descriptionEN;
    std::string descriptionCN;
    std::string descriptionJP;

    static CharacterConstellation fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CharacterConstellation&) const = default;
};

class CharacterEntity : public BaseEntity {
public:
    static constexpr std::string_view kTypeName = "CharacterEntity";

    std::string imagelargeurl;
    std::string element;  // an ElementType member name: "ice", not "cryo"
    std::string weapon;   // a WeaponType key
    std::int64_t rarity = 0;
    Required<std::vector<std::int64_t>> birthday{"birthday"};
    std::int64_t release = 0;
    std::vector<CharacterLeveldata> leveldata;
    std::vector<CharacterTalentdata> talentdata;
    std::vector<CharacterConstellation> constellation;

    static CharacterEntity fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CharacterEntity&) const = default;
};
