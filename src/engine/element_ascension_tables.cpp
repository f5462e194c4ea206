/*
 * Defines the three element DMG ascension tables, which share one curve, and reads a value by
 * level. Level 1 gives the first entry, and 10 to 90 in steps of ten give entry level/10 (50 gives
 * index 5, that is 7.2); any other level goes to throwMissingKey.
 */
#include "engine/element_ascension_tables.h"

#include "variables/level_table.h"

namespace {
constexpr std::array<double, 10> kElementDmgByLevel = {0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8};
}

double ElementAscensionTable::at(std::int64_t level) const {
    if (level == 1) return values[0];
    if (level >= 10 && level <= 90 && level % 10 == 0)
        return values[static_cast<std::size_t>(level / 10)];
    throwMissingKey(name, level);
}

// Tartaglia and Sangonomiya Kokomi.
const ElementAscensionTable ascensionHydroDmgMapping{
    "ascensionHydroDmgMapping", {10000033, 10000054}, kElementDmgByLevel};
// Zhongli.
const ElementAscensionTable ascensionGeoDmgMapping{
    "ascensionGeoDmgMapping", {10000030, 0}, kElementDmgByLevel};
// Tighnari and Alhaitham.
const ElementAscensionTable ascensionDendroDmgMapping{
    "ascensionDendroDmgMapping", {10000069, 10000078}, kElementDmgByLevel};
