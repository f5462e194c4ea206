/*
 * Each FromJson and ToJson pair shares one field table, so both use the same keys in the same
 * order.
 */
#pragma once
// Readers and writers of the character record family (driven by one field table per record).
#include "characters/character_entity.h"

// Throws RecordReadError when the value is not a JSON object, and also when a nested list fails.
CharacterEntity CharacterEntityFromJson(const Json& json);
Json CharacterEntityToJson(const CharacterEntity& entity);
CharacterLeveldata CharacterLeveldataFromJson(const Json& json);
Json CharacterLeveldataToJson(const CharacterLeveldata& entity);
CharacterTalentdata CharacterTalentdataFromJson(const Json& json);
Json CharacterTalentdataToJson(const CharacterTalentdata& entity);
CharacterTalentdataLevelmultiplier CharacterTalentdataLevelmultiplierFromJson(const Json& json);
Json CharacterTalentdataLevelmultiplierToJson(const CharacterTalentdataLevelmultiplier& entity);
CharacterConstellation CharacterConstellationFromJson(const Json& json);
Json CharacterConstellationToJson(const CharacterConstellation& entity);
