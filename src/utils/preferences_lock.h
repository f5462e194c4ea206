#pragma once
// The lock file that every write of the preference store holds, and what stands in its way.
//
// Another instance holds the lock only while it writes. A lock is judged by what its file says,
// read once each look: a lock whose owner has ended (a process that is gone, a boot that is over,
// or this process's own number when this process does not hold it: a start after a hard kill
// often gets the number the killed one had) is taken over. Anything else at the lock's path that
// stays no lock while it is looked at (a folder, somebody's file, a lock that cannot be removed)
// would never let go: it is reported with its path and why, instead of being waited for. A lock
// that went away or was being made meanwhile is only looked at again.
#include <chrono>

#include <QLockFile>
#include <QString>

#include "utils/preferences_error.h"

namespace prefslock {

// The store's lock, held from a successful take() until it is destroyed. The process keeps
// count of the locks it holds this way: another object in this process that finds the lock file
// naming this process knows it is held, not left by an earlier process of the same number.
class Lock {
  public:
    explicit Lock(const QString& store);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // A live owner is waited for up to `wait`, then the write is `busy`; what can never be taken
    // is `lockInTheWay` with the lock's path, and a folder that takes no lock file says why.
    PreferencesWriteError take(std::chrono::milliseconds wait);

  private:
    QString store_;
    QString path_;
    QLockFile file_;
    QString heldAs_;  // the name the process counts it under while held; empty when not held
};

}  // namespace prefslock
