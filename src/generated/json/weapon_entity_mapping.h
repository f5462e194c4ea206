/*
 * Declares a matching FromJson and ToJson pair for each of the five weapon types: the entity, its
 * level data, its refinement map, one refinement description and the refinement upgrade map. Both
 * functions of a pair use the same JSON shape.
 */
#pragma once
// Readers and writers of the weapon record family.
#include "weapons/weapon_entity.h"

WeaponEntity WeaponEntityFromJson(const Json& json);
Json WeaponEntityToJson(const WeaponEntity& entity);
WeaponLeveldata WeaponLeveldataFromJson(const Json& json);
Json WeaponLeveldataToJson(const WeaponLeveldata& entity);
WeaponRefinement WeaponRefinementFromJson(const Json& json);
Json WeaponRefinementToJson(const WeaponRefinement& entity);
WeaponRefinementDesc WeaponRefinementDescFromJson(const Json& json);
Json WeaponRefinementDescToJson(const WeaponRefinementDesc& entity);
WeaponRefinementUpgrade WeaponRefinementUpgradeFromJson(const Json& json);
Json WeaponRefinementUpgradeToJson(const WeaponRefinementUpgrade& entity);
