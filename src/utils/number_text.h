#pragma once
// The one place that turns numbers into the text a user sees or a record carries.
#include <cstdint>
#include <string>

namespace numtext {

// Shortest text that reads back to the same double; whole values get ".0" ("20.0").
std::string shortest(double value);

// Decimal integer ("20").
std::string integer(std::int64_t value);

// Fixed-point with `decimals` digits after the point (none and no point for 0), rounded on the
// exact binary value with ties away from zero: 0.25 -> "0.3", 0.35 -> "0.3" (0.34999...).
std::string fixed(double value, int decimals);

}  // namespace numtext
