#include "utils/slider_stops.h"

#include <algorithm>
#include <cmath>

double SliderScale::stop(int k) const {
    return (to - from) * static_cast<double>(k) / static_cast<double>(divisions) + from;
}

double SliderScale::snap(double position) const {
    if (!(to > from)) return from;
    if (std::isnan(position)) position = from;
    // A continuous slider keeps the position itself: going through the fraction of the span
    // and back would turn 29 on 0 to 100 into 28.999999999999996, which an integer handler
    // stores as 28.
    if (continuous()) return std::clamp(position, from, to);
    const double t = std::clamp((position - from) / (to - from), 0.0, 1.0);
    return stop(static_cast<int>(std::lround(t * divisions)));
}

std::int64_t truncatedSliderValue(double value) {
    return static_cast<std::int64_t>(std::trunc(value));
}
