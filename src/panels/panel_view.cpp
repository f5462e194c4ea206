/*
 * Turns panel figures into text by their Form and bar values into pixel widths by their BarScale.
 */
#include "panels/panel_view.h"

#include <cmath>

#include "engine/stat_arithmetic.h"
#include "utils/number_text.h"

std::string formatNum(Num n, Form f) {
    switch (f) {
        case Form::d1:
            return numtext::fixed(n.v, 1);
        case Form::d2:
            return numtext::fixed(n.v, 2);
        case Form::whole:
            return numtext::integer(statmath::roundSat(n.v));
        case Form::plain:
            return n.integral ? numtext::integer(statmath::truncateSat(n.v))
                              : numtext::shortest(n.v);
        case Form::fixed0:
            return numtext::fixed(n.v, 0);
        case Form::compact:
            // Whole values below 9e15 in magnitude are printed as integers, so the cast to Int
            // keeps them exactly: 18.0 gives "18", while 19.4 or NaN take the shortest text.
            if (std::isfinite(n.v) && n.v == std::trunc(n.v) && std::fabs(n.v) < 9e15)
                return numtext::integer(static_cast<Int>(n.v));
            return numtext::shortest(n.v);
    }
    return {};
}

double barWidth(BarScale scale, double value, Int statScale) {
    const double s = static_cast<double>(statScale);
    switch (scale) {
        case BarScale::flat:
            // At statScale 10, a value of 700 gives 100 pixels; at statScale 20 it gives 200.
            return value / 7 * s / 10;
        case BarScale::hp:
            return value / 75 * s / 10;
        case BarScale::percent:
            return value * 2;
    }
    return 0;
}
