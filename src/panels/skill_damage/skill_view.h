#pragma once
// What the skill damage panel shows, as plain data: up to four boxes, each a title and a flat
// list of rows in panel order. A tile is an entry followed by its title rows and then its
// children (one level deeper); `extent` says how many entries belong to it. The evaluator
// refills these in place, so after the first refresh the strings and vectors keep their
// capacity.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "utils/element_type.h"

namespace skillpanel {

enum class RowKind : std::uint8_t {
    spacer,    // an empty gap of `height` pixels
    triple,    // title, "Non-Crit:/Expectation:/Crit:" values and three stacked bars
    statBar,   // title and one bar, in a sideways scroll view
    textLine,  // a title alone
    barLine,   // one bar alone, no scroll view
    reaction,  // a reaction label and its "DMG:" lines with bars
    tile,      // an expandable tile: its title rows and children follow
};

// One value line of a reaction row: "DMG:" or "DMG on Cryo:", the value text, its bar.
struct PairView {
    std::string label;
    std::string text;
    double value = 0;
    Rgb colour = 0;
    double width = 0;
};

struct RowView {
    RowKind kind = RowKind::spacer;
    int depth = 0;   // 0 in the box, 1 inside a tile, 2 inside a tile inside a tile
    int height = 0;  // spacer
    std::string title;
    Rgb titleColour = 0xFF000000;
    // triple: non-critical, expectation, critical; statBar, textLine, barLine: the first only.
    int valueCount = 0;
    std::array<double, 3> values{};
    std::array<std::string, 3> texts;  // triple: one decimal
    std::array<Rgb, 3> colours{};      // 0: default text colour, transparent bar
    std::array<double, 3> widths{};    // bar widths in pixels
    std::vector<PairView> pairs;       // reaction
    std::size_t pairCount = 0;
    int pairGap = 0;
    // tile
    bool startsOpen = false;
    int titleRows = 0;       // entries after this one that form the tile's title
    std::size_t extent = 0;  // entries after this one that belong to the tile

    std::span<const PairView> shownPairs() const { return {pairs.data(), pairCount}; }
};

enum class Box : std::uint8_t { normal, skill, burst, reactions };
inline constexpr std::array<Box, 4> kBoxes = {Box::normal, Box::skill, Box::burst, Box::reactions};
const char* boxName(Box b);      // "normal", "skill", "burst", "reactions"
const char* boxTitleKey(Box b);  // "Normal ATK DMG Panel" …

struct BoxView {
    bool present = false;
    std::string title;
    std::vector<RowView> rows;  // the first `count` are shown
    std::size_t count = 0;
    std::span<const RowView> shown() const { return {rows.data(), count}; }
};

struct SkillPanelView {
    std::array<BoxView, 4> boxes;
    // "Non-Crit:", "Expectation:", "Crit:" translated.
    std::array<std::string, 3> valueLabels;
    const BoxView& box(Box b) const { return boxes[static_cast<std::size_t>(b)]; }
};

}  // namespace skillpanel
