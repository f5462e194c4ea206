#pragma once
// Compiled constant tables from one text to another, looked up without allocating.
#include <span>
#include <string_view>

struct StringPair {
    std::string_view key;
    std::string_view value;
};

// The value of the first pair with the key, or nullptr.
inline const std::string_view* lookup(std::span<const StringPair> table, std::string_view key) {
    for (const StringPair& pair : table)
        if (pair.key == key) return &pair.value;
    return nullptr;
}
