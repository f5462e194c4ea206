#pragma once
// The one place that turns numbers into the text a user sees or a record carries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// Shortest text that reads back to the same double; whole values get ".0" ("20.0").
std::string shortest(double value);

// Decimal integer ("20").
std::string integer(std::int64_t value);

// Fixed-point with `decimals` digits after the point (none and no point for 0), rounded on the
// exact binary value with ties away from zero: 0.25 -> "0.3", 0.35 -> "0.3" (0.34999...).
std::string fixed(double value, int decimals);

// The number a whole text spells in the C locale ("12.5", "-3", "1e5"), whatever the user's
// locale: a comma never stands for the point. A value beyond a double reads as an infinity of
// its sign, one too small as zero. Nothing for any other text (blanks included).
std::optional<double> parseDecimal(std::string_view text);

}  // namespace numtext
