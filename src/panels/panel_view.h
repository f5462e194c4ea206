#pragma once
// What a breakdown panel shows, as plain data: per section a header line, a line of stat rows
// (swatch, label, value) and a line of bars whose widths are the sources' shares. The models fill
// these; the widgets only show them.
#include <cstdint>
#include <string>
#include <vector>

#include "utils/element_type.h"
#include "variables/var_types.h"

// A figure before it is turned into text: integers and reals print differently ("20" / "20.0").
struct Num {
    double v = 0;
    bool integral = false;
    constexpr Num() = default;
    constexpr Num(double d) : v(d) {}
    constexpr Num(Int i) : v(static_cast<double>(i)), integral(true) {}
    constexpr Num(int i) : v(i), integral(true) {}
};

// The number texts of the panels.
enum class Form : std::uint8_t {
    d1,       // one decimal, always written ("123.0", "0.5")
    d2,       // two decimals, always written ("24.10")
    whole,    // an integer in digits; a real is rounded first (halves away from zero)
    plain,    // integers in digits; reals as the shortest round-trip text, ".0" when whole
    fixed0,   // rounded to a whole number, no point
    compact,  // as a table holds it: whole values without a point ("18"), others shortest ("19.4")
};
std::string formatNum(Num n, Form f);

// How a bar turns a value into a width, in logical pixels.
enum class BarScale : std::uint8_t {
    flat,     // value / 7 × statScale / 10: attack, defence, elemental mastery
    hp,       // value / 75 × statScale / 10: health
    percent,  // value × 2, whatever statScale is: one percentage point is two pixels
};
double barWidth(BarScale scale, double value, Int statScale);

struct StatRowView {
    std::string label;
    std::string value;
    Rgb colour = 0;
    bool operator==(const StatRowView&) const = default;
};

struct StatBarView {
    Rgb colour = 0;
    // Unbounded; a negative width is drawn as an empty bar that still takes its place.
    double width = 0;
    bool operator==(const StatBarView&) const = default;
};

struct SectionView {
    bool visible = true;  // false: nothing of the section, not even its gaps
    int gapBefore = 0;    // blank height above the section
    bool hasHeader = false;
    std::string header;
    bool hasLines = false;  // the rows line and the bars line (empty lines take no height)
    std::vector<StatRowView> rows;
    std::vector<StatBarView> bars;
    // A third line: one striped box of this width (the negative crit rate of one character).
    bool hasStripe = false;
    double stripeWidth = 0;
    Rgb stripeColour = 0;
    int gapAfter = 0;    // blank height below the section
    bool inset = false;  // inside the panel's padded column (damage and reaction panels)
};

struct PanelView {
    std::string title;
    std::vector<SectionView> sections;  // one per section of the panel, always the same count
};
