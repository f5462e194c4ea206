#pragma once
// The stops of a slider with equal divisions, and what its handlers store. A slider from
// `from` to `to` with d divisions stops at from + (to - from) x k / d; the integer handlers
// store the stop truncated toward zero (the level slider's 10.89 stores 10).
#include <cstdint>

struct SliderScale {
    double from = 0;
    double to = 1;
    int divisions = 0;  // 0: continuous

    // The k-th stop, 0 <= k <= divisions. The span is multiplied before it is divided: a stop
    // that is a whole or half number comes out exactly (k / d x span would give 28.999...
    // for stop 29 of 50, which truncates to 28).
    double stop(int k) const;
    // The position clamped to the range and, for a divided slider, moved to the nearest stop
    // (a continuous slider's position within the range comes back exactly as it was).
    double snap(double position) const;
    bool continuous() const { return divisions <= 0; }
    bool operator==(const SliderScale&) const = default;
};

// What an integer slider handler stores for a slider value.
std::int64_t truncatedSliderValue(double value);
