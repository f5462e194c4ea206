/*
 * Maps each WeaponType to its row of name, key, icon and badge key. The lookups by name or key
 * scan the rows in kWeaponTypes order and return diy when nothing matches.
 */
#include "utils/weapon_type.h"

namespace {
// info() indexes by the enum's underlying value, so the rows must stay in enum declaration order.
// diy's icon and badge key are empty.
constexpr std::array<WeaponTypeInfo, 6> kInfo = {{
    {"sword", "sword", "images/weapon/Icon_Sword.png", "Sword (badge)"},
    {"catalyst", "catalyst", "images/weapon/Icon_Catalyst.png", "Catalyst (badge)"},
    {"claymore", "claymore", "images/weapon/Icon_Claymore.png", "Claymore (badge)"},
    {"bow", "bow", "images/weapon/Icon_Bow.png", "Bow (badge)"},
    {"pole", "pole", "images/weapon/Icon_Polearm.png", "Polearm (badge)"},
    {"diy", "diy", "", ""},
}};
}  // namespace

const WeaponTypeInfo& info(WeaponType w) { return kInfo[static_cast<std::size_t>(w)]; }

std::string toString(WeaponType w) { return "WeaponType." + std::string(info(w).name); }

WeaponType weaponTypeFromName(std::string_view text) {
    for (WeaponType w : kWeaponTypes)
        if (info(w).name == text) return w;
    return WeaponType::diy;
}

WeaponType weaponTypeFromKey(std::string_view text) {
    for (WeaponType w : kWeaponTypes)
        if (info(w).key == text) return w;
    return WeaponType::diy;
}
