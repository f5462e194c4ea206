#pragma once
// The weapon record of the catalogue files: names, kind, rarity, one row of statistics per level
// and the passive's texts by language and refinement rank. Records only store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/required.h"
#include "utils/base_entity.h"
#include "utils/ordered_map.h"

using Json = nlohmann::ordered_json;

// Map-shaped: refinement key ("0" for rank 1 … "4" for rank 5) to the passive's text.
struct WeaponRefinementUpgrade {
    static constexpr std::string_view kTypeName = "WeaponRefinementUpgrade";

    OrderedMap<std::string, std::string> refinement;

    static WeaponRefinementUpgrade fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;  // the JSON text of toJson()
    bool operator==(const WeaponRefinementUpgrade&) const = default;
};

// The passive in one language.
struct WeaponRefinementDesc {
    static constexpr std::string_view kTypeName = "WeaponRefinementDesc";

    std::string id;
    std::string name;
    Required<WeaponRefinementUpgrade> upgrade{"upgrade"};

    static WeaponRefinementDesc fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const WeaponRefinementDesc&) const = default;
};

// Map-shaped: language tag ("chs", "en", "jp") to the passive in that language.
struct WeaponRefinement {
    static constexpr std::string_view kTypeName = "WeaponRefinement";

    OrderedMap<std::string, WeaponRefinementDesc> desc;

    static WeaponRefinement fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const WeaponRefinement&) const = default;
};

// One level row: base ATK and elemental mastery flat, every other value a fraction.
struct WeaponLeveldata {
    static constexpr std::string_view kTypeName = "WeaponLeveldata";

    std::string level;
    double baseAttack = 0.0;
    double critical = 0.0;
    double chargeEfficiency = 0.0;
    double elementMastery = 0.0;
    double healAdd = 0.0;
    double criticalHurt = 0.0;
    double defensePercent = 0.0;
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

    static WeaponLeveldata fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const WeaponLeveldata&) const = default;
};

class WeaponEntity : public BaseEntity {
public:
    static constexpr std::string_view kTypeName = "WeaponEntity";

    std::string type;  // a WeaponType key
    std::int64_t rarity = 0;
    std::vector<WeaponLeveldata> leveldata;
    Required<WeaponRefinement> refinement{"refinement"};

    static WeaponEntity fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const WeaponEntity&) const = default;
};
