#pragma once
// The build record: one flat JSON object of 216 members in a fixed order, the one exchange
// format of a whole build (autosave, saved builds, sharing, paste).
#include <string>
#include <string_view>

#include "utils/json_fwd.h"

// The record of the current build. Reads the build state and the variables, changes nothing.
Json exportdata();
// The record as text, without whitespace (doubles keep ".0").
std::string exportdataText();

// Per-slot record keys: "fstar", "flv", "artifact1mainstatcat", "stat1CRpercentOn", ...
std::string slotStarKey(int slotIndex);
std::string slotLevelKey(int slotIndex);
std::string slotMainStatKey(int slotIndex);
std::string subStatOnKey(int slotIndex, std::string_view suffix);
std::string subStatValueKey(int slotIndex, std::string_view suffix);
