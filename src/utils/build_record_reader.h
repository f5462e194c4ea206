#pragma once
// Applies a build record to the build state, the switches and the panel field texts.
//
// The whole record is checked first: keys, kinds and ranges, the character and weapon against
// the catalogue (their record files are loaded here, so no pass computes from an unloaded
// entry). Nothing is applied when anything is wrong, so a bad paste or a damaged saved build
// can never leave a half-applied build behind for the autosave to store.
#include <string>
#include <string_view>

#include "utils/json_fwd.h"

struct BuildRecordResult {
    bool ok = true;
    std::string error;  // names the key (or the position or limit of unreadable text)
};

// Checks the record without changing anything but the catalogue's loaded records.
BuildRecordResult validateBuildRecord(const Json& record);

// Validates, then applies in order: character (and theme), levels, weapon and its preset,
// weapon level and refinement, the two sets and their presets, the five slots, the enemy, the
// switches with the panel fields; then runs the engine once more. Each build-state setter
// notifies as it goes.
BuildRecordResult applyBuildRecord(const Json& record);

// The same for text from outside (clipboard, preferences): at most 4 MiB, parsed first.
BuildRecordResult applyBuildRecordText(std::string_view text);
