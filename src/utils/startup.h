#pragma once
// The ordered start of the build: catalogue, buffs, the build of the last run, and the autosave.
#include <string>

#include <QString>

#include "utils/preferences_error.h"

class Preferences;

// Clears the three loaded flags, then loads characters, weapons and artifact sets from
// `<baseDir>/assets`, setting each flag as its registry is loaded (the third one starts the
// engine), then the buff pool, after which the build state notifies once more.
void initData(const QString& baseDir);

enum class RestoreOutcome { applied, defaulted, rejected };

struct RestoreResult {
    RestoreOutcome outcome = RestoreOutcome::defaulted;
    std::string reason;  // rejected: why the reader refused the record
    // rejected: why it could not be kept aside (empty when it was)
    PreferencesWriteError keepError;
};

// Applies the build record under "savedstate" through the validated reader. A text that is not
// a record ("999" when absent) loads the default character and its default weapon. A record
// the reader refuses is kept under "savedstate.rejected", logged, and the default build loads,
// so nothing the user saved is lost to the next autosave.
RestoreResult restoreSavedState(Preferences& prefs);

// One autosave tick: the current build record under "savedstate". Returns why it could not be
// written (empty when it was, or when nothing changed since the last write).
PreferencesWriteError autosave(Preferences& prefs);
