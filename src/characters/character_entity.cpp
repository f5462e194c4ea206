/*
 * Gives each record type of the character files its JSON conversion both ways by forwarding to the
 * generated mapping functions. The level rows, multiplier tables, talents, constellations and the
 * whole record all follow the same pattern, so every part of a record is read and written by one
 * generated encoding. The hand-written code adds no checks of its own.
 */
#include "characters/character_entity.h"

#include "generated/json/character_entity_mapping.h"
#include "utils/json.h"

CharacterLeveldata CharacterLeveldata::fromJson(const Json& json) {
    return CharacterLeveldataFromJson(json);
}
Json CharacterLeveldata::toJson() const { return CharacterLeveldataToJson(*this); }

CharacterTalentdataLevelmultiplier CharacterTalentdataLevelmultiplier::fromJson(const Json& json) {
    return CharacterTalentdataLevelmultiplierFromJson(json);
}
Json CharacterTalentdataLevelmultiplier::toJson() const {
    return CharacterTalentdataLevelmultiplierToJson(*this);
}

CharacterTalentdata CharacterTalentdata::fromJson(const Json& json) {
    return CharacterTalentdataFromJson(json);
}
Json CharacterTalentdata::toJson() const { return CharacterTalentdataToJson(*this); }

CharacterConstellation CharacterConstellation::fromJson(const Json& json) {
    return CharacterConstellationFromJson(json);
}
Json CharacterConstellation::toJson() const { return CharacterConstellationToJson(*this); }

CharacterEntity CharacterEntity::fromJson(const Json& json) {
    return CharacterEntityFromJson(json);
}
Json CharacterEntity::toJson() const { return CharacterEntityToJson(*this); }
