#pragma once
// Applies a build record to the build state, the switches and the panel field texts.
//
// The whole record is checked first: keys, kinds and ranges, the character and weapon against
// the catalogue (their record files are loaded here, so no pass computes from an unloaded
// entry). Nothing is applied when anything is wrong, so a bad paste or a damaged saved build
// can never leave a half-applied build behind for the autosave to store.
//
// Only what cannot be computed is refused: a character or weapon the catalogue does not know, a
// level without a row in the catalogue (a weapon level above the weapon's highest row, which
// earlier versions wrote for 1★ and 2★ weapons, has one: that row), a number that is not finite
// or beyond kMaxBuildMagnitude (or, for a typed amount, beyond what its field holds), a main-stat
// index outside the slot's list. Values the controls do not offer but can show are taken as they
// are: an enemy level outside 1 to 100, party levels and counts outside their drop-downs (a table
// then gives 0), a set key that names no set (it adds nothing), a main stat the slot does not
// allow, a negative custom multiplier; "weapon": "diy" is the custom weapon of the character's
// kind.
#include <string>
#include <string_view>
#include <vector>

#include "utils/json_fwd.h"

// No value of a build comes near this magnitude (the largest, a flat HP sub stat, stays under two
// thousand); a record or reply that carries a larger one (a sub stat of 1e308) is refused, since
// it can only turn the sums into infinities.
inline constexpr double kMaxBuildMagnitude = 1e6;

struct BuildRecordResult {
    bool ok = true;
    std::string error;  // names the key (or the position or limit of unreadable text)
    // The error as a translation key with "%1", "%2", "%3" for `arguments` in order (the key
    // named, the limits), so the window can say it in the player's language; `error` is the
    // key filled in.
    std::string errorKey;
    std::vector<std::string> arguments;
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
