#pragma once
// The headline rows of the damage card's damage box: for each row its title, its overlaid bars
// and, for a damage row, the three values non-crit, expectation and crit. The bars tell how much
// crits add: the non-crit bar is always 400 pixels and the other two are as long relative to it
// as their values are.
#include <array>
#include <string>
#include <vector>

#include "panels/panel_context.h"
#include "utils/element_type.h"

struct CardBar {
    double width = 0;
    Rgb colour = 0;  // 0: transparent
    bool operator==(const CardBar&) const = default;
};

struct CardRow {
    std::string title;
    int barHeight = 10;
    std::vector<CardBar> bars;  // overlaid from one corner, the first drawn lowest
    bool hasValues = false;     // the line "Non-Crit:… Expectation:… Crit:…"
    double nonCrit = 0;
    double expectation = 0;
    double crit = 0;
    bool gapBeforeValues = false;  // the 10-pixel gap stands between the bars and the values
    int gapAfter = 0;              // blank height below the row
};

struct CardRows {
    std::vector<CardRow> rows;
    bool centred = false;  // the rows are centred on one another (else left-aligned)
    std::array<std::string, 3> valueLabels;  // translations of "Non-Crit", "Expectation", "Crit"
};

// The rows of the current character; none for the custom character or an unknown id.
void cardHeadlineRows(const PanelContext& c, CardRows& out);

// A shown value: one decimal ("1350.0").
std::string cardValueText(double value);
