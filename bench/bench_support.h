#pragma once
// Shared set-ups of the benchmarks.
namespace benchmark {
class State;
}

// The bundled catalogue for the benchmarks: lists, every weapon and set record, and the record of
// the current character. Returns false when it did not load.
bool loadBundledCatalogue();

// Only the lists and the queued weapon and set records (what the program loads at start).
void loadCatalogueLists();

// The engine installed and the three lists marked loaded, as once the program has started.
void startEngineOnLoadedCatalogue();

// Each iteration: one character-level change (80 and 90 in turn) as the slider makes it, and the
// event-loop turn in which the panels refresh. An error when an engine pass failed.
void measureLevelChanges(benchmark::State& state);
