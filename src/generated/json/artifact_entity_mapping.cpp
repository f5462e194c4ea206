/*
 * Converts the artifact-set records to and from JSON. Three records go through field tables: each
 * reader default-constructs the record and fills only the keys that are present and not null, and
 * each writer emits every field in table order. The two map-shaped records treat the whole object
 * as their map, read entry by entry in document order. Every reader here throws RecordReadError
 * when given something other than a JSON object.
 */
#include "generated/json/artifact_entity_mapping.h"

#include "generated/json/base/base_entity_fields.h"
#include "generated/json/base/json_field.h"
#include "generated/json/base/json_map_record.h"

namespace {

using S = ArtifactSetSkill;
// Keys are looked up exactly as written, case included; an absent or null key leaves the member's
// default.
constexpr std::array<JsonField<S>, 3> kSetSkillFields = {{
    jsonField<S, &S::descriptionEN>("DescriptionEN"),
    jsonField<S, &S::descriptionCN>("DescriptionCN"),
    jsonField<S, &S::descriptionJP>("DescriptionJP"),
}};

using P = ArtifactSuitProp;
constexpr std::array<JsonField<P>, 8> kSuitPropFields = {{
    jsonField<P, &P::eNname>("ENname"),
    jsonField<P, &P::cNname>("CNname"),
    jsonField<P, &P::jAname>("JAname"),
    jsonField<P, &P::descriptionEN>("DescriptionEN"),
    jsonField<P, &P::descriptionCN>("DescriptionCN"),
    jsonField<P, &P::descriptionJP>("DescriptionJP"),
    jsonField<P, &P::imageurl>("imageurl"),
    jsonField<P, &P::maxLevel>("maxLevel"),
}};

using E = ArtifactEntity;
// The five common keys come first, so a written entity opens with id and names. For a member of
// record type, a non-object value is reported on the console and the member keeps its default
// rather than failing the entity.
constexpr auto kEntityFields = joinFields(baseEntityFields<E>(), std::array<JsonField<E>, 3>{{
    jsonField<E, &E::level>("level"),
    jsonField<E, &E::skill>("skill"),
    jsonField<E, &E::suit>("suit"),
}});

}  // namespace

ArtifactEntity ArtifactEntityFromJson(const Json& json) { return readRecord(json, kEntityFields); }
Json ArtifactEntityToJson(const ArtifactEntity& entity) {
    return writeFields(entity, kEntityFields);
}

ArtifactSetSkill ArtifactSetSkillFromJson(const Json& json) {
    return readRecord(json, kSetSkillFields);
}
Json ArtifactSetSkillToJson(const ArtifactSetSkill& entity) {
    return writeFields(entity, kSetSkillFields);
}

ArtifactSuitProp ArtifactSuitPropFromJson(const Json& json) {
    return readRecord(json, kSuitPropFields);
}
Json ArtifactSuitPropToJson(const ArtifactSuitProp& entity) {
    return writeFields(entity, kSuitPropFields);
}

ArtifactSkill ArtifactSkillFromJson(const Json& json) {
    ArtifactSkill record;
    // Each key is stored as its text, unconverted. An entry whose value does not convert is
    // reported and skipped, so the map can hold fewer entries than the file.
    readMapEntries<ArtifactSetSkill>(json, ArtifactSkill::kTypeName,
                                     [&](const std::string& pieces, ArtifactSetSkill skill) {
                                         record.setSkill.insertOrAssign(pieces, std::move(skill));
                                     });
    return record;
}
Json ArtifactSkillToJson(const ArtifactSkill& entity) {
    Json object = Json::object();
    for (const auto& [pieces, skill] : entity.setSkill) object[pieces] = skill.toJson();
    return object;
}

ArtifactSuit ArtifactSuitFromJson(const Json& json) {
    ArtifactSuit record;
    readMapEntries<ArtifactSuitProp>(json, ArtifactSuit::kTypeName,
                                     [&](const std::string& tag, ArtifactSuitProp prop) {
                                         // A key that names no piece is dropped silently.
                                         auto piece = artifactTypeFromAmbrType(tag);
                                         if (!piece) return;
                                         record.suitProp.insertOrAssign(*piece, std::move(prop));
                                     });
    return record;
}
Json ArtifactSuitToJson(const ArtifactSuit& entity) {
    Json object = Json::object();
    // An entry dropped on reading for an unknown tag never enters the map, so it does not come
    // back on writing.
    for (const auto& [piece, prop] : entity.suitProp)
        object[std::string(toAmbrType(piece))] = prop.toJson();
    return object;
}
