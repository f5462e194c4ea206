/*
 * Converts the weapon records to and from Json by way of constant tables that pair each member
 * with its JSON key. readRecord fills a record from a table, and writeFields writes one back out
 * with the same table. The entity table puts the shared base entity fields first, then the four
 * fields that belong to weapons. The two refinement maps have no table: they walk their JSON
 * object one entry at a time, keyed by tag, and write one key back for each stored entry.
 */
#include "generated/json/weapon_entity_mapping.h"

#include "generated/json/base/base_entity_fields.h"
#include "generated/json/base/json_field.h"
#include "generated/json/base/json_map_record.h"

namespace {

using L = WeaponLeveldata;
// Each entry binds a member pointer to its snake_case key, and the key must match the JSON
// spelling exactly. Adding a member to the level data means adding an entry here and raising the
// array's size from 18.
constexpr std::array<JsonField<L>, 18> kLeveldataFields = {{
    jsonField<L, &L::level>("level"),
    jsonField<L, &L::baseAttack>("base_attack"),
    jsonField<L, &L::critical>("critical"),
    jsonField<L, &L::chargeEfficiency>("charge_efficiency"),
    jsonField<L, &L::elementMastery>("element_mastery"),
    jsonField<L, &L::healAdd>("heal_add"),
    jsonField<L, &L::criticalHurt>("critical_hurt"),
    jsonField<L, &L::defensePercent>("defense_percent"),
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

using D = WeaponRefinementDesc;
constexpr std::array<JsonField<D>, 3> kDescFields = {{
    jsonField<D, &D::id>("id"),
    jsonField<D, &D::name>("name"),
    jsonField<D, &D::upgrade>("upgrade"),
}};

using E = WeaponEntity;
// joinFields puts the base entity's shared fields ahead of the four weapon fields, so every entity
// reader and writer of this family handles the common fields the same way.
constexpr auto kEntityFields = joinFields(baseEntityFields<E>(), std::array<JsonField<E>, 4>{{
    jsonField<E, &E::type>("type"),
    jsonField<E, &E::rarity>("rarity"),
    jsonField<E, &E::leveldata>("leveldata"),
    jsonField<E, &E::refinement>("refinement"),
}});

}  // namespace

// Reading and writing use the same table, so a key added to kEntityFields is both read and
// written.
WeaponEntity WeaponEntityFromJson(const Json& json) { return readRecord(json, kEntityFields); }
Json WeaponEntityToJson(const WeaponEntity& entity) { return writeFields(entity, kEntityFields); }

WeaponLeveldata WeaponLeveldataFromJson(const Json& json) {
    return readRecord(json, kLeveldataFields);
}
Json WeaponLeveldataToJson(const WeaponLeveldata& entity) {
    return writeFields(entity, kLeveldataFields);
}

WeaponRefinementDesc WeaponRefinementDescFromJson(const Json& json) {
    return readRecord(json, kDescFields);
}
Json WeaponRefinementDescToJson(const WeaponRefinementDesc& entity) {
    return writeFields(entity, kDescFields);
}

// The refinement is an object of tagged descriptions rather than fixed fields, so readMapEntries
// hands over each tag with its parsed description. Because the callback uses insertOrAssign, a tag
// it sees twice keeps the later description.
WeaponRefinement WeaponRefinementFromJson(const Json& json) {
    WeaponRefinement record;
    readMapEntries<WeaponRefinementDesc>(
        json, WeaponRefinement::kTypeName,
        [&](const std::string& tag, WeaponRefinementDesc desc) {
            record.desc.insertOrAssign(tag, std::move(desc));
        });
    return record;
}
Json WeaponRefinementToJson(const WeaponRefinement& entity) {
    // Starting from Json::object() means an empty map is written as {} rather than as a null
    // value.
    Json object = Json::object();
    for (const auto& [tag, desc] : entity.desc) object[tag] = desc.toJson();
    return object;
}

// The same tag-by-tag reading as the refinement, but each value is kept as plain text. A repeated
// key again keeps the last text.
WeaponRefinementUpgrade WeaponRefinementUpgradeFromJson(const Json& json) {
    WeaponRefinementUpgrade record;
    readMapEntries<std::string>(json, WeaponRefinementUpgrade::kTypeName,
                                [&](const std::string& key, std::string text) {
                                    record.refinement.insertOrAssign(key, std::move(text));
                                });
    return record;
}
Json WeaponRefinementUpgradeToJson(const WeaponRefinementUpgrade& entity) {
    Json object = Json::object();
    for (const auto& [key, text] : entity.refinement) object[key] = text;
    return object;
}
