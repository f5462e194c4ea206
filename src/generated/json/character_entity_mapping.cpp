/*
 * Converts the character records to and from JSON with one field table per record. Each reader
 * default-constructs the record and fills only keys that are present and not null; each writer
 * emits every field of its table in table order. CharacterEntity nests the level, talent and
 * constellation data, which go through the lenient converter. A bad nested value is either
 * reported and left at its default or, where the member is a list, ends the whole read with
 * RecordReadError.
 */
#include "generated/json/character_entity_mapping.h"

#include "generated/json/base/base_entity_fields.h"
#include "generated/json/base/json_field.h"

namespace {

using L = CharacterLeveldata;
// These keys are snake_case and must match exactly. A key spelled differently in a file is
// ignored, and the member keeps its default.
constexpr std::array<JsonField<L>, 20> kLeveldataFields = {{
    jsonField<L, &L::level>("level"),
    jsonField<L, &L::baseHp>("base_hp"),
    jsonField<L, &L::baseAttack>("base_attack"),
    jsonField<L, &L::baseDefense>("base_defense"),
    jsonField<L, &L::chargeEfficiency>("charge_efficiency"),
    jsonField<L, &L::elementMastery>("element_mastery"),
    jsonField<L, &L::healAdd>("heal_add"),
    jsonField<L, &L::criticalHurt>("critical_hurt"),
    jsonField<L, &L::defensePercent>("defense_percent"),
    jsonField<L, &L::critical>("critical"),
    jsonField<L, &L::attackPercent>("attack_percent"),
    jsonField<L, &L::physicalAddHurt>("physical_add_hurt"),
    jsonField<L, &L::rockAddHurt>("rock_add_hurt"),
    jsonField<L, &L::fireAddHurt>("fire_add_hurt"),
    jsonField<L, &L::windAddHurt>("wind_add_hurt"),
    jsonField<L, &L::grassAddHurt>("grass_add_hurt"),
    jsonField<L, &L::waterAddHurt>("water_add_hurt"),
    jsonField<L, &L::iceAddHurt>("ice_add_hurt"),
    jsonField<L, &L::elecAddHurt>("elec_add_hurt"),
    jsonField<L, &L::hpPercent>("hp_percent"),
}};

using M = CharacterTalentdataLevelmultiplier;
// If params is a list member, a value that is not a list, or any element that converts to nothing,
// throws RecordReadError naming "params" and the element's position.
constexpr std::array<JsonField<M>, 5> kMultiplierFields = {{
    jsonField<M, &M::level>("level"),
    jsonField<M, &M::descriptionEN>("DescriptionEN"),
    jsonField<M, &M::descriptionCN>("DescriptionCN"),
    jsonField<M, &M::descriptionJP>("DescriptionJP"),
    jsonField<M, &M::params>("params"),
}};

using T = CharacterTalentdata;
// The first five keys are the common keys, in the order baseEntityFields gives them, listed by
// hand here rather than joined.
constexpr std::array<JsonField<T>, 14> kTalentFields = {{
    jsonField<T, &T::id>("id"),
    jsonField<T, &T::eNname>("ENname"),
    jsonField<T, &T::cNname>("CNname"),
    jsonField<T, &T::jAname>("JAname"),
    jsonField<T, &T::imageurl>("imageurl"),
    jsonField<T, &T::descriptionEN>("DescriptionEN"),
    jsonField<T, &T::descriptionCN>("DescriptionCN"),
    jsonField<T, &T::descriptionJP>("DescriptionJP"),
    jsonField<T, &T::cooldown>("cooldown"),
    jsonField<T, &T::cost>("cost"),
    jsonField<T, &T::type>("type"),
    jsonField<T, &T::ttype>("ttype"),
    jsonField<T, &T::maxlevel>("maxlevel"),
    jsonField<T, &T::levelmultiplier>("levelmultiplier"),
}};

using C = CharacterConstellation;
// Constellations begin with level instead of id, then the name, image and description keys.
constexpr std::array<JsonField<C>, 8> kConstellationFields = {{
    jsonField<C, &C::level>("level"),
    jsonField<C, &C::eNname>("ENname"),
    jsonField<C, &C::cNname>("CNname"),
    jsonField<C, &C::jAname>("JAname"),
    jsonField<C, &C::imageurl>("imageurl"),
    jsonField<C, &C::descriptionEN>("DescriptionEN"),
    jsonField<C, &C::descriptionCN>("DescriptionCN"),
    jsonField<C, &C::descriptionJP>("DescriptionJP"),
}};

using E = CharacterEntity;
// joinFields copies the five common descriptors ahead of these nine at compile time, so
// kEntityFields holds 14 entries.
constexpr auto kEntityFields = joinFields(baseEntityFields<E>(), std::array<JsonField<E>, 9>{{
    jsonField<E, &E::imagelargeurl>("imagelargeurl"),
    jsonField<E, &E::element>("element"),
    jsonField<E, &E::weapon>("weapon"),
    jsonField<E, &E::rarity>("rarity"),
    jsonField<E, &E::birthday>("birthday"),
    jsonField<E, &E::release>("release"),
    jsonField<E, &E::leveldata>("leveldata"),
    jsonField<E, &E::talentdata>("talentdata"),
    jsonField<E, &E::constellation>("constellation"),
}});

}  // namespace

// A RecordReadError from any nested table propagates out of here, so no partial character is
// returned.
CharacterEntity CharacterEntityFromJson(const Json& json) {
    return readRecord(json, kEntityFields);
}
// All 14 keys are written even when the source lacked them, so a read-then-write round trip fills
// in defaults. Any unset Required member makes this throw NotInitializedError, which names the
// field.
Json CharacterEntityToJson(const CharacterEntity& entity) {
    return writeFields(entity, kEntityFields);
}
CharacterLeveldata CharacterLeveldataFromJson(const Json& json) {
    return readRecord(json, kLeveldataFields);
}
Json CharacterLeveldataToJson(const CharacterLeveldata& entity) {
    return writeFields(entity, kLeveldataFields);
}
CharacterTalentdata CharacterTalentdataFromJson(const Json& json) {
    return readRecord(json, kTalentFields);
}
Json CharacterTalentdataToJson(const CharacterTalentdata& entity) {
    return writeFields(entity, kTalentFields);
}
CharacterTalentdataLevelmultiplier CharacterTalentdataLevelmultiplierFromJson(const Json& json) {
    return readRecord(json, kMultiplierFields);
}
Json CharacterTalentdataLevelmultiplierToJson(const CharacterTalentdataLevelmultiplier& entity) {
    return writeFields(entity, kMultiplierFields);
}
CharacterConstellation CharacterConstellationFromJson(const Json& json) {
    return readRecord(json, kConstellationFields);
}
Json CharacterConstellationToJson(const CharacterConstellation& entity) {
    return writeFields(entity, kConstellationFields);
}
