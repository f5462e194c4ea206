#pragma once
// The saved builds: the preference list "items", each entry the JSON text of one build record,
// oldest first. Saving appends; the community pages read the list and delete from it.
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include "utils/community_records.h"

class Preferences;

// Above this many entries a save first drops the second oldest entry; the oldest stays.
inline constexpr int kSavedBuildsLimit = 100;

// The list after saving `record`: the entry at index 1 removed when the list holds more than
// kSavedBuildsLimit entries, then the record appended (so at most 101 entries remain).
QStringList withSavedBuild(QStringList items, const QString& record);

// Reads "items" (an absent list counts as empty), logs it, and writes the list with `record`
// saved back to the store.
void saveBuildRecord(Preferences& store, const QString& record);

// One readable saved build and its index in "items".
struct SavedBuild {
    int index = 0;
    SBuild build;
};

// The readable entries in stored order (oldest first), each logged. An entry that is no
// readable build record is logged and skipped: the others keep their indices and nothing is
// removed from the store.
std::vector<SavedBuild> readSavedBuilds(const QStringList& items);
// The same for the store's "items".
std::vector<SavedBuild> readSavedBuilds(const Preferences& store);

// The saved builds whose cards show under `filter`, newest first.
std::vector<SavedBuild> shownSavedBuilds(const std::vector<SavedBuild>& builds,
                                         std::string_view filter);

// The list without entry `index`, when that entry is still `entry`; the list unchanged
// otherwise (`removed` tells which). A card may be older than the list: another delete or a
// save may have moved the entries, and then its index names another build.
struct SavedBuildRemoval {
    QStringList items;
    bool removed = false;
};
SavedBuildRemoval withoutSavedBuild(QStringList items, int index, const QString& entry);

// Reads "items" again and removes entry `index` from the store when it is still `entry`.
// False (and nothing written) when it is not.
bool deleteSavedBuild(Preferences& store, int index, const QString& entry);
