/*
 * Builds weapons from catalogue records and indexes each record's level rows by level so the
 * header's stat getters can find a row. It also keeps one shared custom weapon per weapon kind.
 */
#include "weapons/weapon.h"

#include <array>

#include "utils/json.h"

// weaponType_ is declared after entity_, so its initialiser reads the record after it has been
// moved in.
Weapon::Weapon(WeaponEntity entity)
    : entity_(std::move(entity)), weaponType_(weaponTypeFromName(entity_.type)) {
    for (std::size_t row = 0; row < entity_.leveldata.size(); ++row)
        levels_.add(entity_.leveldata[row].level, row);
    // Rows up to level 90 make 90 the highest level, and its row is the one used above it. With no
    // rows, highestLevel_ keeps its int-maximum default.
    if (const auto highest = levels_.highest()) {
        highestLevel_ = *highest;
        highestRow_ = levels_.find(*highest);
    }
}

Weapon Weapon::fromJson(const Json& json, bool spoiler) {
    Weapon weapon(WeaponEntity::fromJson(json));
    weapon.spoiler = spoiler;
    return weapon;
}

std::shared_ptr<const Weapon> Weapon::getDiyWeapon(WeaponType kind) {
    // The cache holds one entry per kind and fills it on the first request; later calls return the
    // same shared weapon.
    static std::array<std::shared_ptr<const Weapon>, kWeaponTypes.size()> built;
    std::shared_ptr<const Weapon>& slot = built[static_cast<std::size_t>(kind)];
    if (!slot) {
        WeaponEntity entity;
        entity.id = "diy";
        entity.imageurl = std::string(icon(kind));
        entity.type = std::string(key(kind));
        entity.rarity = 0;
        Weapon weapon(std::move(entity));
        // The kind is set directly rather than derived by weaponTypeFromName from the key text the
        // constructor saw.
        weapon.weaponType_ = kind;
        weapon.loaded = true;
        weapon.spoiler = false;
        slot = std::make_shared<const Weapon>(std::move(weapon));
    }
    return slot;
}

const WeaponLeveldata& Weapon::emptyLeveldata() {
    static const WeaponLeveldata empty;
    return empty;
}
