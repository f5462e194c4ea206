#include "utils/slider_stops.h"

#include <algorithm>
#include <cmath>

double SliderScale::stop(int k) const {
    return (to - from) * static_cast<double>(k) / static_cast<double>(divisions) + from;
}

double SliderScale::snap(double position) const {
    if (!(to > from)) return from;
    if (std::isnan(position)) position = from;
    const double t = std::clamp((position - from) / (to - from), 0.0, 1.0);
    if (continuous()) return t * (to - from) + from;
    return stop(static_cast<int>(std::lround(t * divisions)));
}

std::int64_t truncatedSliderValue(double value) {
    return static_cast<std::int64_t>(std::trunc(value));
}
