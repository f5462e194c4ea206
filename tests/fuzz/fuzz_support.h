#pragma once
// What the fuzz entries that touch the build share: the bundled catalogue, a fresh build state
// per input, and the check that an engine pass over an accepted build computes.
#include "utils/json_fwd.h"

// Loads the bundled catalogue (lists and the record files read on demand) once, quietly, and
// marks it loaded. No engine is installed: the setters notify without running passes.
void useBundledCatalogue();

// Every switch, result, panel field and the build state back at their initial values.
void freshBuildState();

// Runs one engine pass over the current build: it must succeed and every result must be finite
// (a build that the readers accept always computes, from finite inputs to finite figures).
void checkPassComputes();
