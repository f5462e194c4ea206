#pragma once
// What the fuzz entries that touch the build share: the bundled catalogue, a fresh build state
// per input, and the check that an engine pass over an accepted build computes.
#include "utils/json_fwd.h"

// Loads the bundled catalogue (lists, every weapon's record as after the start's background
// reads, the other record files on demand) once, quietly, and marks it loaded; the character
// list again after an entry stored its own. No engine is installed: the setters notify without
// running passes.
void useBundledCatalogue();
// useBundledCatalogue() and a first pass over the default build, which reads the engine's
// tables: the one-time load of the entries that compute builds.
void setUpBundledCatalogue();
// Called by an entry that fills the character registry with a list of its own, so that the next
// useBundledCatalogue() reads the bundled list again.
void characterRegistryReplaced();

// Every switch, result, panel field and the build state as the program starts: at their initial
// values, with the passive switches set for the default weapon.
void freshBuildState();

// Runs one engine pass over the current build: it must succeed and every result must be finite
// (a build that the readers accept always computes, from finite inputs to finite figures).
void checkPassComputes();

// Writes the current build's record, reads it into a fresh state and checks that the reader
// takes it, that it writes the same record again and that a pass gives the same figures.
void checkReadsBackTheSame();
