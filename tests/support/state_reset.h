#pragma once
// One fixture for program-wide state: fresh switch and result variables and the build state's
// defaults. The build state keeps its listeners, the engine's slot first.
#include "calculator/global_state.h"
#include "variables/results.h"
#include "variables/switches.h"

inline void resetProgramState() {
    switches() = {};
    results() = {};
    GlobalState::instance().restoreDefaults();
}
