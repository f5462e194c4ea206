#pragma once
// The saved builds: the preference list "items", each entry the JSON text of one build record,
// oldest first. Saving appends; the community pages read the list and delete from it.
#include <QString>
#include <QStringList>

class Preferences;

// Above this many entries a save first drops the second oldest entry; the oldest stays.
inline constexpr int kSavedBuildsLimit = 100;

// The list after saving `record`: the entry at index 1 removed when the list holds more than
// kSavedBuildsLimit entries, then the record appended (so at most 101 entries remain).
QStringList withSavedBuild(QStringList items, const QString& record);

// Reads "items" (an absent list counts as empty), logs it, and writes the list with `record`
// saved back to the store. Returns why the list could not be written (empty when it was); the
// stored list is then as it was.
QString saveBuildRecord(Preferences& store, const QString& record);
