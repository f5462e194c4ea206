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

// The same load in its three steps, for a start that gives each a turn of the event loop of its
// own; run in this order, they do what initData does:
// clears the three flags, loads the characters and sets characterLoaded;
void loadCharactersStep(const QString& baseDir);
// loads the weapons (their record files are read later, a few each turn) and sets weaponLoaded;
void loadWeaponsStep(const QString& baseDir);
// loads the artifact sets and sets artifactLoaded, then the buff pool, and notifies once more.
void loadArtifactsAndBuffsStep(const QString& baseDir);

enum class RestoreOutcome { applied, defaulted, rejected };

struct RestoreResult {
    RestoreOutcome outcome = RestoreOutcome::defaulted;
    std::string reason;  // rejected: why the reader refused the record
    // rejected: why it could not be kept aside (empty when it was)
    PreferencesWriteError keepError;
    QString rejectedText;  // rejected: the text under "savedstate" that the reader refused
};

// Applies the build record under "savedstate" through the validated reader. A text that is not
// a record ("999" when absent) loads the default character and its default weapon. A record
// the reader refuses is kept under "savedstate.rejected", logged, and the default build loads,
// so nothing the user saved is lost to the next autosave.
RestoreResult restoreSavedState(Preferences& prefs);

// The same without keeping a refused record aside, for a caller whose writes of the store may
// have to wait their turn: it then keeps it with keepRejectedState, and writes nothing under
// "savedstate" until that has succeeded. Writes nothing.
RestoreResult applySavedState(Preferences& prefs);
// Keeps a record the restore refused (`reason`: why) under "savedstate.rejected", and logs it.
// Returns why it could not be kept (empty when it was).
PreferencesWriteError keepRejectedState(Preferences& prefs, const QString& text,
                                        const std::string& reason);

// One autosave tick: the current build record under "savedstate". Returns why it could not be
// written (empty when it was, or when nothing changed since the last write).
PreferencesWriteError autosave(Preferences& prefs);
