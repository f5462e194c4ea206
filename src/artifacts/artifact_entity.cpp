/*
 * Gives each artifact-set record type its JSON reading and writing by forwarding to the matching
 * generated mapping function, so key names and the handling of missing or malformed fields are
 * those of the generated code. Artifact::fromJson and the registry read list entries and record
 * files through ArtifactEntity::fromJson.
 */
#include "artifacts/artifact_entity.h"

#include "generated/json/artifact_entity_mapping.h"
#include "utils/json.h"

ArtifactSetSkill ArtifactSetSkill::fromJson(const Json& json) {
    return ArtifactSetSkillFromJson(json);
}
Json ArtifactSetSkill::toJson() const { return ArtifactSetSkillToJson(*this); }

ArtifactSkill ArtifactSkill::fromJson(const Json& json) { return ArtifactSkillFromJson(json); }
Json ArtifactSkill::toJson() const { return ArtifactSkillToJson(*this); }

ArtifactSuitProp ArtifactSuitProp::fromJson(const Json& json) {
    return ArtifactSuitPropFromJson(json);
}
Json ArtifactSuitProp::toJson() const { return ArtifactSuitPropToJson(*this); }

ArtifactSuit ArtifactSuit::fromJson(const Json& json) { return ArtifactSuitFromJson(json); }
Json ArtifactSuit::toJson() const { return ArtifactSuitToJson(*this); }

ArtifactEntity ArtifactEntity::fromJson(const Json& json) { return ArtifactEntityFromJson(json); }
Json ArtifactEntity::toJson() const { return ArtifactEntityToJson(*this); }
