#pragma once
// The artifact-set record of the catalogue files: names, levels, set bonuses and the five
// pieces. The calculation does not read it; the wiki shows it. Records only store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "artifacts/artifact_enums.h"
#include "generated/json/base/required.h"
#include "utils/base_entity.h"
#include "utils/ordered_map.h"

using Json = nlohmann::ordered_json;

struct ArtifactSetSkill {
    static constexpr std::string_view kTypeName = "ArtifactSetSkill";

    std::string descriptionEN;
    std::string descriptionCN;
    std::string descriptionJP;

    static ArtifactSetSkill fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ArtifactSetSkill&) const = default;
};

// Map-shaped: the number of pieces a bonus needs ("2", "4") to the bonus.
struct ArtifactSkill {
    static constexpr std::string_view kTypeName = "ArtifactSkill";

    OrderedMap<std::string, ArtifactSetSkill> setSkill;

    static ArtifactSkill fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ArtifactSkill&) const = default;
};

struct ArtifactSuitProp {
    static constexpr std::string_view kTypeName = "ArtifactSuitProp";

    std::string eNname;
    std::string cNname;
    std::string jAname;
    std::string descriptionEN;
    std::string descriptionCN;
    std::string descriptionJP;
    std::string imageurl;
    std::int64_t maxLevel = 0;

    static ArtifactSuitProp fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ArtifactSuitProp&) const = default;
};

// Map-shaped: piece to its record. The JSON keys are the game database's slot tags ("bracer",
// "EQUIP_BRACER", …); they are written back in the short lower-case form.
struct ArtifactSuit {
    static constexpr std::string_view kTypeName = "ArtifactSuit";

    OrderedMap<ArtifactType, ArtifactSuitProp> suitProp;

    static ArtifactSuit fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ArtifactSuit&) const = default;
};

class ArtifactEntity : public BaseEntity {
public:
    static constexpr std::string_view kTypeName = "ArtifactEntity";

    std::vector<std::int64_t> level;  // lowest first
    Required<ArtifactSkill> skill{"skill"};
    Required<ArtifactSuit> suit{"suit"};

    static ArtifactEntity fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ArtifactEntity&) const = default;
};
