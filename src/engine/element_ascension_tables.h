#pragma once
// The element DMG bonus that a character gains by ascending, for the characters whose ascension
// statistic is an element's DMG bonus: character id to a value at levels 1, 10, 20, ..., 90.
#include <array>
#include <cstdint>
#include <string_view>

struct ElementAscensionTable {
    std::string_view name;
    std::array<std::int64_t, 2> ids;  // the characters of the table; 0 fills an unused place
    std::array<double, 10> values;    // levels 1, 10, 20, ..., 90

    bool hasRow(std::int64_t id) const { return id != 0 && (ids[0] == id || ids[1] == id); }
    // The value at the level; throws LookupFailure for a level that is not 1 or 10 to 90 in
    // steps of 10.
    double at(std::int64_t level) const;
};

extern const ElementAscensionTable ascensionHydroDmgMapping;
extern const ElementAscensionTable ascensionGeoDmgMapping;
extern const ElementAscensionTable ascensionDendroDmgMapping;
