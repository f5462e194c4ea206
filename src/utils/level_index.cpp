/*
 * Turns each row's level text into an int only when the text is that int's exact decimal spelling,
 * then files the row in a flat table for levels 0 to 1023 or in a list for any other level; the
 * first row of a level wins. truncateToInt clamps a double into the int range.
 */
#include "utils/level_index.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// The int whose decimal text is exactly the given text.
std::optional<int> levelOfText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::size_t digits = text.front() == '-' ? 1 : 0;
    if (digits == text.size()) return std::nullopt;
    // A leading zero is a second spelling of a level, so "080" and "-05" are refused while a lone
    // "0" passes.
    if (text[digits] == '0' && text.size() > digits + 1) return std::nullopt;  // "080"
    if (text == "-0") return std::nullopt;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int level = 0;
    // from_chars fails on a value past the int range, such as "99999999999", so that row files
    // under no level.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return level;
}
}  // namespace

void LevelIndex::add(std::string_view levelText, std::size_t row) {
    const std::optional<int> level = levelOfText(levelText);
    if (!level || find(*level) != kNone) return;
    if (!highest_ || *level > *highest_) highest_ = *level;
    if (*level >= 0 && *level < kDenseLimit) {
        const auto slot = static_cast<std::size_t>(*level);
        if (dense_.size() <= slot) dense_.resize(slot + 1, 0);
        dense_[slot] = static_cast<std::uint32_t>(row + 1);
    } else {
        sparse_.emplace_back(*level, row);
    }
}

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}
