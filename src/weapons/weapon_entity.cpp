/*
 * Converts the weapon record types to and from JSON by forwarding each call to the matching
 * generated mapping function, which handles the field names and the required parts.
 */
#include "weapons/weapon_entity.h"

#include "generated/json/weapon_entity_mapping.h"
#include "utils/json.h"

WeaponRefinementUpgrade WeaponRefinementUpgrade::fromJson(const Json& json) {
    return WeaponRefinementUpgradeFromJson(json);
}
Json WeaponRefinementUpgrade::toJson() const { return WeaponRefinementUpgradeToJson(*this); }
// dump() with no arguments gives the compact single-line JSON text.
std::string WeaponRefinementUpgrade::toString() const { return toJson().dump(); }

WeaponRefinementDesc WeaponRefinementDesc::fromJson(const Json& json) {
    return WeaponRefinementDescFromJson(json);
}
Json WeaponRefinementDesc::toJson() const { return WeaponRefinementDescToJson(*this); }

WeaponRefinement WeaponRefinement::fromJson(const Json& json) {
    return WeaponRefinementFromJson(json);
}
Json WeaponRefinement::toJson() const { return WeaponRefinementToJson(*this); }

WeaponLeveldata WeaponLeveldata::fromJson(const Json& json) {
    return WeaponLeveldataFromJson(json);
}
Json WeaponLeveldata::toJson() const { return WeaponLeveldataToJson(*this); }

// Weapon::fromJson goes through here for list entries and record files alike.
WeaponEntity WeaponEntity::fromJson(const Json& json) { return WeaponEntityFromJson(json); }
Json WeaponEntity::toJson() const { return WeaponEntityToJson(*this); }
