#pragma once
// Shared set-ups of the benchmarks.
#include <QString>

class QTemporaryDir;

namespace benchmark {
class State;
}

// The program's window benchmarks: a fresh preference store and no outside service in `dir`, a
// silent log, bars and pictures without animation, no autosave, and the application set up with
// the program's stylesheet and languages. Returns the folder of the bundled catalogue.
QString setUpWindowBench(const QTemporaryDir& dir);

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

// The benchmarks of a window shown on a display (bench_window.cpp); registered only when the
// application runs on an X display, and skipped with a note otherwise.
void registerShownWindowBenchmarks();
