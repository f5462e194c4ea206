#pragma once
// The one evaluator of the skill damage rows: descriptors (skill_rows.h) and the current state in,
// rows of title text, values, colours and bar widths out (skill_view.h). It reads the build
// state, the switches and the results and writes nothing else; every damage figure comes from
// calcDMG, three crit modes per hit.
#include <array>

#include "panels/skill_damage/skill_rows.h"
#include "panels/skill_damage/skill_view.h"

class PanelEnv;

namespace skillpanel {

// Appends the rows of `node` (nothing while its condition does not hold) to the first free
// entries of `out`, at `depth`.
void appendRows(const Node& node, const Ctx& c, const PanelEnv& env, BoxView& out, int depth = 0);

// The non-critical, expectation and critical figures of a damage, loop, variant or fixed row,
// factor and counts included; zeros for other kinds. For checks over the descriptors.
std::array<double, 3> rowValues(const Node& row, const Ctx& c);

// The three shades (500, 700, 900) of an element's colour; zeros for none.
std::array<Rgb, 3> elementShades(DmgElement e);

}  // namespace skillpanel
