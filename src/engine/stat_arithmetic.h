#pragma once
// Arithmetic shared by the stat stages. Build values are 64-bit and a build record may carry any
// of them, so integer sums and products saturate instead of wrapping, and a real becomes an
// integer only through truncateSat/roundSat: NaN gives 0, an infinity or a value beyond the range
// the nearest limit (an artifact value of 1e308 must not turn into garbage).
#include <cmath>
#include <limits>

#include "artifacts/artifact_enums.h"
#include "calculator/global_state.h"
#include "variables/var_types.h"

namespace statmath {

inline constexpr Int kMax = std::numeric_limits<Int>::max();
inline constexpr Int kMin = std::numeric_limits<Int>::min();

inline Int add(Int a, Int b) {
    Int s;
    if (__builtin_add_overflow(a, b, &s)) return b > 0 ? kMax : kMin;
    return s;
}

inline Int sub(Int a, Int b) {
    Int d;
    if (__builtin_sub_overflow(a, b, &d)) return b < 0 ? kMax : kMin;
    return d;
}

inline Int mul(Int a, Int b) {
    Int p;
    if (__builtin_mul_overflow(a, b, &p)) return (a < 0) != (b < 0) ? kMin : kMax;
    return p;
}

template <class... More>
Int mul(Int a, Int b, Int c, More... more) {
    return mul(mul(a, b), c, more...);
}

// a·r + b, the shape of every weapon passive term.
inline Int lin(Int a, Int r, Int b) {
    return add(mul(a, r), b);
}

// Toward zero.
inline Int truncateSat(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kTwo63 = 9223372036854775808.0;
    if (v >= kTwo63) return kMax;
    if (v <= -kTwo63) return kMin;
    return static_cast<Int>(v);
}

// To the nearest integer, halves away from zero.
inline Int roundSat(double v) {
    return truncateSat(std::round(v));
}

// "B × q / 100": the integer product as a real, then a real division.
inline double percentOf(Int product) {
    return static_cast<double>(product) / 100;
}

// Artifact flat values: the sub-stat sum and the main-stat sum, each truncated on its own.
inline Int subFlat(const GlobalState& gs, ArtifactAttr a) {
    return truncateSat(gs.getSumArtifactAttrValue(a));
}
inline Int mainFlat(const GlobalState& gs, ArtifactAttr a) {
    return truncateSat(gs.getSumMainArtifactAttrValue(a));
}

// Artifact percentages of a base: the sum over the five pieces times the base, divided by 100 and
// truncated once (not per piece).
inline Int subShare(const GlobalState& gs, ArtifactAttr a, Int base) {
    return truncateSat(gs.getSumArtifactAttrValueByBase(a, static_cast<double>(base)) / 100);
}
inline Int mainShare(const GlobalState& gs, ArtifactAttr a, Int base) {
    return truncateSat(gs.getSumMainArtifactAttrValueByBase(a, static_cast<double>(base)) / 100);
}

}  // namespace statmath
