#pragma once
// The bundled catalogue for the benchmarks: lists, every weapon and set record, and the record of
// the current character. Returns false when it did not load.
bool loadBundledCatalogue();

// Only the lists and the queued weapon and set records (what the program loads at start).
void loadCatalogueLists();
