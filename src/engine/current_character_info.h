#pragma once
// The fields of the per-character information table that a pass reads, found by the integer id
// of the current character instead of by text.
struct PassContext;

struct PassCharacterInfo {
    int energy;          // energy cost of the elemental burst
    bool bowOrCatalyst;  // "wtype" is "bow" or "catalyst"
};

// The row of `currentcharacter`; throws LookupFailure when the table has none (only an id that
// no character choice offers, such as a traveller imported under an element key).
const PassCharacterInfo& currentCharacterInfo(const PassContext& ctx);
