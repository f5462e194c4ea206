#pragma once
// The files the preference store keeps beside its own file: the lock, the temporary files of a
// write, the backup of the last file that read whole, and the copies of files kept aside. Every
// one is named after the store's file (the temporary file of a write through a link after the
// file the link leads to, beside it); the temporary files carry the program's own mark, so a
// leftover of a killed write is told from a copy the player keeps beside the store by its name
// and its text, not by its name alone.
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include "utils/ini_reader.h"
#include "utils/system_reason.h"

namespace prefsfiles {

QString lockPath(const QString& store);           // "<store>.lock"
QString backupPath(const QString& store);         // "<store>.bak"
QString temporaryTemplate(const QString& store);  // "<store>.vexmora-write~XXXXXX"
// A new name for a lock file made to take the lock's place: "<store>.vexmora-write~XXXXXX.lock"
// with six random letters, a leftover's name when a kill leaves it there.
QString markedLockPath(const QString& store);
// What the start's cut of a long saved-builds list takes out is kept under this name followed by
// the time ("<store>.saved-builds-yyyyMMdd-hhmmss"), written first under
// temporaryTemplate(savedBuildsBase(store)).
QString savedBuildsBase(const QString& store);  // "<store>.saved-builds"

// A free name for a copy kept aside: "<store>.unreadable-yyyyMMdd-hhmmss", with "-2", "-3" ...
// when that is taken.
QString keptAsidePath(const QString& store, const QDateTime& now);

// What the start does with the files in the store's folder that a killed write may have left.
struct Leftovers {
    QStringList removed;
    // Named like a leftover, but nothing shows that the program made them: they stay.
    QStringList leftAlone;
};
// Removes the leftovers of writes of the store that did not finish, and only those: a temporary
// file under the program's mark whose text is (the start of) a store, or that is empty, one of a
// cut of the saved builds whose text is lines of text, and a lock of one that no process holds;
// of the names earlier versions used (which a person may also choose), only an empty file or a
// lock that no process holds. Of a store that is a link, also the marked ones beside the file it
// leads to (named with their folder). Only plain files: nothing else named like a leftover is
// opened. Call it holding the store's lock, so no write of the store is running.
Leftovers removeLeftovers(const QString& store);

// Why something that is no plain file is in the way of a file of the store, naming what it is: a
// folder, a pipe, a device, a socket, or a link where none may be.
SystemReason inTheWayBecause(std::filesystem::file_type type);
#if !defined(Q_OS_WIN)
// The same from the mode the system tells of it (stat, lstat).
SystemReason inTheWayBecauseOfMode(unsigned mode);
#endif
// Why a link leads to no file, from the error of following it: it dangles, or its links go round.
SystemReason brokenLinkBecause(const std::error_code& error);

// What stands at `path`, following links, when it is something other than a plain file (a
// folder, a pipe, a device, a socket): why it is in the way of a file of the store. nullopt when
// a plain file or nothing is there. Only looked at: nothing is opened.
std::optional<SystemReason> notAPlainFile(const QString& path);

// Whether a file of the program's own may be put at `path`: nothing is there, or a plain file (not
// a link, which is somebody's way to a file elsewhere).
bool replaceable(const QString& path);

// Opens `path` (through links) for reading when it is a plain file, and only then: nothing at the
// path is opened in a way that waits (a pipe without a writer) or that reads for ever (a device).
enum class Opened { file, absent, notAFile, failed };
// `why` gets the reason of notAFile and failed.
Opened openPlainFile(const QString& path, QFile& file, SystemReason* why);

// Where a write of the store lands. A store that is a symbolic link (a file kept in another
// folder) stays a link: the write replaces the file it leads to, through any further links, and
// its temporary file is made beside that file, so the rename stays on one file system. The
// lock, the backup and the copies kept aside stay beside the store's own name.
struct WriteTarget {
    QString path;         // the file a write replaces
    bool linked = false;  // the store is a link
    // Set when the store is a link that leads to no file (it dangles, or its links go round in
    // a loop): nothing is written then, as there is no file there to replace.
    std::optional<SystemReason> broken;
    // Set when what is there is no plain file (a pipe, a device, a folder): it is never
    // replaced.
    std::optional<SystemReason> inTheWay;
};
WriteTarget writeTarget(const QString& store);

// A file of the store, read.
struct StoreFile {
    bool exists = false;
    QString error;  // the file exists but cannot be read whole; then nothing was read
    // Something that is no plain file is there (also then `error` is set): it was not opened.
    std::optional<SystemReason> inTheWay;
    IniContent content;
    // Its bytes, kept when it reads whole (or is small): what a later look compares the file to.
    // A large file that does not read whole is read piece by piece and never held whole.
    QByteArray bytes;
};
// Reads the file and its content (`kept`: see readIniText). A file larger than kIniSizeLimit is
// not read (error), also one that grows while it is read: no more than that is ever read.
StoreFile readStoreFile(const QString& path, std::span<const QLatin1String> kept);

// Whether the file holds exactly `bytes` (false when it is absent or cannot be read). Compared
// piece by piece, so a large file that has not changed costs no copy of it.
bool holds(const QString& path, const QByteArray& bytes);

// Makes the file's written bytes, and the folder's entries, reach the disk. A file system that
// cannot sync (it keeps nothing in memory to sync) is no failure.
std::optional<SystemReason> syncFile(const QString& path);
std::optional<SystemReason> syncFolder(const QString& folder);

// Puts `bytes` at `target` through a temporary file of the store: written, synced to the disk,
// and only then renamed over the target (and the folder synced). Returns why it could not
// (nullopt when it could).
std::optional<SystemReason> writeReplacing(const QString& store, const QString& target,
                                           const QByteArray& bytes);

// Keeps the store's file also at `target`: as a second name of the file where the file system
// allows it (no copy of a file that may be tens of megabytes), else as a copy made like
// writeReplacing. A store that is a link is copied: a second name of the link would follow the
// file it leads to when that is replaced. Call it holding the store's lock, so the file is not
// replaced meanwhile.
std::optional<SystemReason> keepAlsoAs(const QString& store, const QString& target);

// Renames `from` over `to`; returns why it could not (nullopt when it could).
std::optional<SystemReason> replaceFile(const QString& from, const QString& to);

// Why the disk took only part of a temporary file of the store, which the write removes
// afterwards: QSettings never tells of a short write, and a buffered QFile only when nothing of a
// block was written. So more is added to the end of the file and the system's reason for
// refusing it is returned. None when the disk takes it: then the file was cut short by something
// else.
SystemReason whyWrittenShort(const QString& temporary);

}  // namespace prefsfiles
