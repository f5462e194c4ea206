#pragma once
// Width of a healing or shield bar: value / 50 × dmgScale / 10 logical pixels, so at the
// default scale of 10 a value of 50 is one pixel.
#include <cstdint>

inline double statBarWidth(double value, std::int64_t dmgScale) {
    return value / 50 * static_cast<double>(dmgScale) / 10;
}
