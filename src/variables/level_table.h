#pragma once
// A constant table keyed by consecutive integers (talent levels 1..15, character levels 1..90).
// Every read is checked: a key outside the table throws LookupFailure, or reads 0 through orZero.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "utils/lookup_failure.h"

[[noreturn]] void throwMissingKey(std::string_view table, std::int64_t key);

template <class T, std::size_t N, std::int64_t First = 1>
struct LevelTable {
    std::string_view name;
    std::array<T, N> values;

    static constexpr std::int64_t firstKey() { return First; }
    static constexpr std::int64_t lastKey() { return First + static_cast<std::int64_t>(N) - 1; }
    static constexpr bool contains(std::int64_t key) { return key >= First && key <= lastKey(); }

    T at(std::int64_t key) const {
        if (!contains(key)) throwMissingKey(name, key);
        return values[static_cast<std::size_t>(key - First)];
    }
    // A party member's level or count that a build record carries from outside the table's keys
    // (the drop-downs never offer one) contributes nothing.
    T orZero(std::int64_t key) const {
        return contains(key) ? values[static_cast<std::size_t>(key - First)] : T{};
    }
};

// A level-to-bonus table that holds no entries: every lookup finds nothing.
struct EmptyLevelTable {
    std::string_view name;
    std::optional<double> find(std::int64_t) const { return std::nullopt; }
};
