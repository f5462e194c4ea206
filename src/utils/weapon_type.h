#pragma once
// The weapon kinds. A kind's key is also the weapon id of the custom weapon of that kind.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class WeaponType : std::uint8_t { sword, catalyst, claymore, bow, pole, diy };

inline constexpr std::array<WeaponType, 6> kWeaponTypes = {
    WeaponType::sword, WeaponType::catalyst, WeaponType::claymore,
    WeaponType::bow,   WeaponType::pole,     WeaponType::diy};

struct WeaponTypeInfo {
    std::string_view name;
    std::string_view key;
    std::string_view icon;
    // The translation key of the kind's short mark, drawn where its icon picture is missing; the
    // five marks differ in every language ("C" would stand for two kinds).
    std::string_view badgeKey;
};

const WeaponTypeInfo& info(WeaponType w);
inline std::string_view key(WeaponType w) { return info(w).key; }
inline std::string_view icon(WeaponType w) { return info(w).icon; }
inline std::string_view badgeKey(WeaponType w) {
    return info(w).badgeKey;
}
std::string toString(WeaponType w);  // "WeaponType.sword"

WeaponType weaponTypeFromName(std::string_view text);  // diy when no member name matches
WeaponType weaponTypeFromKey(std::string_view text);   // diy when no key matches
