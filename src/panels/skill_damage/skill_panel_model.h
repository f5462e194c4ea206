#pragma once
// The skill damage panel as a pure function of the build: which of the four boxes show, their
// titles, and in each box the current character's blocks in the frame's order with the frame's
// own spacers, the weapon rows at the end of the normal box, and the reactions box.
#include <string_view>

#include "panels/skill_damage/skill_view.h"

class PanelEnv;
class GlobalState;
struct Results;
struct Switches;

namespace skillpanel {

// Whether a box shows for the character (`currentcharacter`).
bool boxPresent(Box box, std::string_view character);

// Refills `out` from the state; boxes that do not show are marked absent.
void skillPanelView(const GlobalState& gs, const Switches& s, const Results& r, const PanelEnv& env,
                    SkillPanelView& out);

}  // namespace skillpanel
