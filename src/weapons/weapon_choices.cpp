/*
 * Supplies the weapon choice list for a character's weapon-kind text from fixed id tables. It also
 * resolves the equipped id to a weapon, falling back to the custom weapon of the character's kind.
 */
#include "weapons/weapon_choices.h"

#include <array>
#include <span>

namespace {
// Ids are in display order, and the last element is the kind's key, which getWeapon resolves to
// that kind's custom weapon.
constexpr std::array<std::string_view, 17> kBow = {
    "15502", "15501", "15509", "15511", "15406", "15405", "15507", "15508", "15414",
    "15402", "15409", "15503", "15401", "15403", "15304", "15512", "bow"};
constexpr std::array<std::string_view, 20> kSword = {
    "11515", "11514", "11509", "11513", "11505", "11510", "11502", "11511", "11503", "11512",
    "11413", "11414", "11408", "11409", "11403", "11407", "11405", "11401", "11302", "sword"};
constexpr std::array<std::string_view, 12> kClaymore = {"12512", "12503", "12510", "12502",
                                                        "12511", "12412", "12409", "12411",
                                                        "12504", "12501", "12407", "claymore"};
constexpr std::array<std::string_view, 16> kPole = {
    "13512", "13509", "13502", "13415", "13501", "13505", "13511", "13405",
    "13401", "13504", "13407", "13303", "13409", "13403", "13301", "pole"};
constexpr std::array<std::string_view, 19> kCatalyst = {
    "14509", "14511", "14504", "14512", "14501", "14502", "14402", "14403", "14416",   "14506",
    "14406", "14302", "14301", "14505", "14514", "14426", "14424", "14425", "catalyst"};

// The spans refer to the static arrays above, so the string_views that weaponChoices hands out
// stay valid for the whole program.
struct KindList {
    std::string_view kind;
    std::span<const std::string_view> ids;
};
// Also the order in which the custom character sees them.
constexpr std::array<KindList, 5> kLists = {{{"bow", kBow},
                                             {"sword", kSword},
                                             {"claymore", kClaymore},
                                             {"pole", kPole},
                                             {"catalyst", kCatalyst}}};
}  // namespace

// "diy" matches every list and appends all five in kLists order. Any other text matches at most
// one list, and an unknown text leaves the result empty.
std::vector<std::string_view> weaponChoices(std::string_view weaponKind) {
    std::vector<std::string_view> out;
    for (const KindList& list : kLists)
        if (weaponKind == "diy" || weaponKind == list.kind)
            out.insert(out.end(), list.ids.begin(), list.ids.end());
    return out;
}

WeaponManager::Entry shownWeapon(std::string_view weaponSelect,
                                 std::string_view characterWeaponKind) {
    // Any exception from the lookup, including an unknown id, selects the custom weapon of the
    // character's weapon kind instead.
    try {
        return WeaponManager::getWeapon(weaponSelect);
    } catch (const std::exception&) {
        return Weapon::getDiyWeapon(weaponTypeFromKey(characterWeaponKind));
    }
}
