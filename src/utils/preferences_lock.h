#pragma once
// The lock file that every write of the preference store holds, and what stands in its way.
//
// Another instance holds the lock only while it writes. A lock whose owner has ended is taken
// over (QLockFile checks the owner's process); anything else at the lock's path that is not a
// lock held by a live process (a folder, somebody's file, a lock that cannot be removed) would
// never let go: it is reported at once, with its path and why, instead of being waited for.
#include <chrono>

#include <QString>

#include "utils/preferences_error.h"

class QLockFile;

namespace prefslock {

// Whether the process `pid` of the host `host` (as QLockFile records them) may still run: a
// process of another host is taken to, as nothing here can tell.
bool ownerMayRun(qint64 pid, const QString& host);

// Takes `lock` (made on the store's lock path). A live owner is waited for up to `wait`, then
// the write is `busy`; what can never be taken is `lockInTheWay` at once, with the lock's path.
PreferencesWriteError take(QLockFile& lock, const QString& store, std::chrono::milliseconds wait);

}  // namespace prefslock
