#pragma once
// The lock that every write of the preference store holds, and what stands in its way.
//
// The lock is the system's own: an exclusive advisory lock (flock) on the open lock file, held
// for as long as the write runs. The kernel lets go of it when its owner ends, however it ends,
// and it means the same to every process that opens the file, in whatever process-number
// namespace or container it runs: two sandboxed instances of the program that share a
// configuration folder may well both be process 2 of this host and this boot, so nothing the
// file could say tells whether its owner lives. A lock file that nobody holds that way is free,
// whatever it holds and whoever owns it; its text (the owner's number, program and host, in the
// lines QLockFile writes) only tells the log who holds it. The file stays beside the store,
// emptied as its owner lets go, so that a write waiting for the lock waits in the kernel's queue
// for that one file and is handed it next. The plain file at the lock's name is the program's by
// that name: whatever a killed owner or a power cut left in it (half a text, zeros, anything) is
// written over by the next write. Another user's (left by a run as that user) is taken through a
// descriptor that only reads, and one that also has a name elsewhere (somebody's document) is
// taken without a write: both are replaced by one of this user's own where the folder allows.
//
// Anything at the lock's path that is not a plain file (a folder, a link, a pipe, a device), and
// another user's file this user cannot even read (nobody can tell whether it is held), is never
// opened as a lock, written or removed: the write says which path is in the way and why, without
// waiting. Nothing at the path is opened in a way that could wait for another process (a pipe
// without a writer).
#include <chrono>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "utils/preferences_error.h"

namespace prefslock {

// The store's lock, held from a successful take() until it is destroyed.
class Lock {
  public:
    explicit Lock(const QString& store);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Waits in the kernel for a live owner up to `wait`, then the write is `busy`; what can never
    // be taken is `inTheWay` with the lock's path, and a folder that takes no lock file says
    // why (`folderNotWritable`, `lockFile`).
    PreferencesWriteError take(std::chrono::milliseconds wait);

  private:
    QString store_;
    QString path_;
    qintptr fd_ = -1;  // the open lock file (its descriptor, or handle) while held; -1 when not
    bool written_ = false;  // whether the held file is this lock's to empty as it lets go
};

// Whether `bytes` are what a lock file of the program holds: the owner's lines as QLockFile and
// this lock write them (number, program, host, and perhaps the machine's and the boot's ids).
bool isLockText(const QByteArray& bytes);

// A lock file that a write of the program left beside the store (QSettings locks the temporary
// file it writes, earlier versions of the program locked the store's lock while removing it) is
// removed when it is a plain file holding nothing or a lock's text and no process holds it; one
// that is held, somebody's file, and anything that is not a plain file stay. Whether it was
// removed.
bool removeIfLeftBehind(const QString& path);

}  // namespace prefslock
