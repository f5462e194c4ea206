#pragma once
// Finds a level row by integer level without building text: built once from the rows' level
// texts, it keeps for each level the first row whose text is exactly that level's decimal text
// ("80" but not "80+", "080" or "80.0").
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class LevelIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Files the row under its level unless an earlier row already holds that level.
    void add(std::string_view levelText, std::size_t row);
    // The highest level a row was filed under, if any.
    std::optional<int> highest() const { return highest_; }
    // The row of the level, or kNone.
    std::size_t find(int level) const {
        if (level >= 0 && static_cast<std::size_t>(level) < dense_.size()) {
            const std::uint32_t slot = dense_[static_cast<std::size_t>(level)];
            return slot == 0 ? kNone : slot - 1;
        }
        for (const auto& [l, row] : sparse_)
            if (l == level) return row;
        return kNone;
    }

private:
    static constexpr int kDenseLimit = 1024;        // levels 0..1023 in a flat table
    std::vector<std::uint32_t> dense_;              // row + 1, 0 for none
    std::vector<std::pair<int, std::size_t>> sparse_;  // levels outside the flat table
    std::optional<int> highest_;
};

// Truncates toward zero to an int; a value that is not a number or lies beyond the int range
// gives 0 or the nearest int, not undefined behaviour.
int truncateToInt(double value);
