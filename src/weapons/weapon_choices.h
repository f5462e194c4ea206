#pragma once
// What the weapon panel offers and shows.
#include <string_view>
#include <vector>

#include "weapons/weapon_manager.h"

// The weapons the weapon choice offers, by the weapon-kind text of the current character: a
// fixed list per kind ending with the kind's custom weapon (whose id is the kind's key); the
// custom character gets every list in the order bow, sword, claymore, pole, catalyst; any other
// text gets nothing.
std::vector<std::string_view> weaponChoices(std::string_view weaponKind);

// The weapon shown for the equipped id: its catalogue entry, a weapon-kind key's custom weapon,
// or, for an id the catalogue lacks (an import can equip "diy"), the custom weapon of the
// current character's weapon kind.
WeaponManager::Entry shownWeapon(std::string_view weaponSelect,
                                 std::string_view characterWeaponKind);
