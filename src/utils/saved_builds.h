#pragma once
// The saved builds: the preference list "items", each entry the JSON text of one build record,
// oldest first. Saving appends; the community pages read the list and delete from it.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "utils/community_records.h"
#include "utils/ini_reader.h"
#include "utils/new_file.h"
#include "utils/preferences_error.h"

class Preferences;
class QObject;
class QThread;

// The list keeps the oldest entry and this many newest ones.
inline constexpr int kSavedBuildsLimit = 100;

// The list cut to its oldest entry and the kSavedBuildsLimit newest (a list from elsewhere may
// be far longer than the program ever makes one).
QStringList trimmedSavedBuilds(const IniTextList& items);

// The list after saving `record`: with more than kSavedBuildsLimit entries, the second oldest
// makes room (the oldest is never removed), then the record is appended; a list the program
// keeps stays at 101 entries. A longer one (from elsewhere, whose cut at start failed and which
// the player was told is kept whole) loses no more than that one entry: what the start cuts is
// kept in a file first, which a save does not do. A list held as its text is changed on it.
IniTextList withSavedBuild(IniTextList items, const QString& record);

// Appends `record` to "items" as the file holds it at that moment (an absent list counts as
// empty), so builds another instance saved stay, and logs how many entries the list holds.
// Returns why the list could not be written (empty when it was); the stored list is then as it
// was.
PreferencesWriteError saveBuildRecord(Preferences& store, const QString& record);

// The saved builds that a cut takes out of the list, as the file that keeps them: one entry a
// line, as it was stored (a build record the program writes is one line of JSON, ready for
// "Paste Build"). An entry that spans lines or begins with '"' is written as a JSON text
// instead, so that every line reads back to exactly its entry.
QByteArray savedBuildsFileText(const QStringList& entries);
// The entries of such a file; nullopt when it is not one.
std::optional<QStringList> readSavedBuildsFileText(const QByteArray& text);

// What became of a stored list longer than the oldest entry and the kSavedBuildsLimit newest.
struct SavedBuildsCut {
    int stored = 0;  // entries in the list; 0 when it was short enough (nothing to tell)
    int cut = 0;     // entries moved out of it; 0 when it was not cut
    // The file beside the store that keeps what was cut ("<store>.saved-builds-yyyyMMdd-hhmmss");
    // when it could not be written whole, the list is not cut.
    NewFileResult keptAside;
    // The cut list could not be stored: the list is whole and the file was removed again.
    PreferencesWriteError writeError;

    // What the player is told once, in the interface language at the time it is shown (red,
    // with the other start messages); empty when there is nothing to tell.
    std::function<QString()> message() const;
};

// At start: a stored list longer than the oldest entry and the kSavedBuildsLimit newest is cut
// to those. What is cut is first written beside the store (whole and read back, never over an
// existing file, named by `now`); only then is the list cut. Decided on the list as the file
// holds it under the store's lock, so the file keeps exactly what leaves the list. A list of
// millions of entries is never made whole: it is read, written and read back entry by entry.
SavedBuildsCut trimStoredSavedBuilds(Preferences& store,
                                     const QDateTime& now = QDateTime::currentDateTime());

// Whether the store's list is longer than the start's cut leaves it.
bool savedBuildsWantCut(const Preferences& store);

// The start's cut off the calling thread, for a list that may be tens of megabytes and take
// seconds to keep aside: a store of its own on the same file, opened as another instance of the
// program would open it (it takes the lock and reads the file again), cuts the list on a thread
// of its own; `done` then gets what became of it on `context`'s thread. The thread is a child of
// `context`: wait for it before `context` goes. While it runs, the writes of the calling thread
// wait their turn (storeturns) rather than for the store's lock; it waits for another instance's
// write of the store up to delays().cutLockWaitMs in all (opening the store and writing it
// together), and then finds the list as that one left it.
QThread* trimStoredSavedBuildsApart(const QString& storePath, QObject* context,
                                    std::function<void(const SavedBuildsCut&)> done,
                                    const QDateTime& now = QDateTime::currentDateTime());

// One readable saved build and its index in "items".
struct SavedBuild {
    int index = 0;
    SBuild build;
};

// The readable entries in stored order (oldest first), each logged. An entry that is no
// readable build record is logged and skipped: the others keep their indices and nothing is
// removed from the store. Of a list longer than a save leaves it, only the oldest entry and the
// kSavedBuildsLimit newest are read, with their stored indices.
std::vector<SavedBuild> readSavedBuilds(const QStringList& items);
// The same for the store's "items".
std::vector<SavedBuild> readSavedBuilds(const Preferences& store);

// The saved builds whose cards show under `filter`, newest first.
std::vector<SavedBuild> shownSavedBuilds(const std::vector<SavedBuild>& builds,
                                         std::string_view filter);

// The list without entry `index`, when that entry is still `entry`; the list unchanged
// otherwise (`removed` tells which). A card may be older than the list: another delete or a
// save may have moved the entries, and then its index names another build. A list held as its
// text is changed on it.
struct SavedBuildRemoval {
    IniTextList items;
    bool removed = false;
};
SavedBuildRemoval withoutSavedBuild(IniTextList items, int index, const QString& entry);

// Reads "items" again and removes entry `index` from the store when it is still `entry`.
// False (and nothing written) when it is not, or when the store could not be written: then
// `writeError` says why.
bool deleteSavedBuild(Preferences& store, int index, const QString& entry,
                      PreferencesWriteError* writeError = nullptr);
