#include "utils/preferences_lock.h"

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>

#include "utils/preferences_files.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <signal.h>
#include <sys/types.h>
#endif

namespace prefslock {

namespace {

using namespace std::chrono_literals;
using Step = PreferencesWriteError::Step;
using Kind = SystemReason::Kind;

// A lock of another host cannot be checked for its owner: after this long it is taken as left
// behind (QLockFile's own default for any lock).
constexpr auto kOtherHostStale = 30s;
// QLockFile writes its owner right after making the file: an empty one younger than this is
// being made now.
constexpr auto kBeingMade = 2s;
// Something other than a lock at the lock's path is in the way once every look has found it so
// for this long: far longer than another instance takes to make or remove its lock, far shorter
// than a write the player waits for.
constexpr qint64 kSettleMs = 50;
// Between two looks at a lock that a live owner holds: short, as the owner lets go within
// milliseconds and takes it again as soon, and a longer pause would rarely find it free.
constexpr unsigned long kPollMs = 1;
// Tries at once after a lock went away or was removed, before pausing between looks.
constexpr int kQuickTries = 3;
// A lock file is a few short lines; what is larger is no lock, and is not read further.
constexpr qint64 kLockFileLimit = 4096;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool sameHost(const QString& host) {
    return host.isEmpty() || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// Whether the process `pid` of this host may still run.
bool ownerMayRun(qint64 pid) {
#if defined(Q_OS_WIN)
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

// The locks this process holds through Lock, by the name of the file with its folder resolved,
// so that two paths to one folder count as one. Changed, and looked at when a lock names this
// process, only under the mutex: a lock file of this process that is not counted here was left
// by an earlier process of the same number.
std::mutex& heldMutex() {
    static std::mutex mutex;
    return mutex;
}
std::multiset<QString>& heldLocks() {
    static std::multiset<QString> held;
    return held;
}
QString heldName(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

// What QLockFile writes in its file, one line each: the owner's process number, the program's
// name, the host's name, and (for years now) the machine's id and the boot's id.
struct LockInfo {
    qint64 pid = 0;
    QString host;
    QByteArray machine;
    QByteArray boot;
};
// A file that does not end its last line is not written whole yet (or is no lock).
std::optional<LockInfo> lockInfo(const QByteArray& bytes) {
    if (!bytes.endsWith('\n')) return std::nullopt;
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() < 3 || lines.size() > 8) return std::nullopt;
    bool number = false;
    const qint64 pid = lines[0].toLongLong(&number);
    if (!number) return std::nullopt;
    return LockInfo{pid, QString::fromUtf8(lines[2]), lines.value(3), lines.value(4)};
}

// A boot of this machine that is over: no process of it runs, whatever its number. The machine
// is known by its id where both locks have one, else by the host's name alone.
bool fromEarlierBoot(const LockInfo& info) {
    static const QByteArray boot = QSysInfo::bootUniqueId();
    static const QByteArray machine = QSysInfo::machineUniqueId();
    if (info.boot.isEmpty() || boot.isEmpty() || info.boot == boot) return false;
    return info.machine.isEmpty() || machine.isEmpty() || info.machine == machine;
}

// What the lock's path holds, read once: a second read could find another instance's lock made
// or removed meanwhile and take the two reads for something that is no lock.
struct Sight {
    enum Kind { gone, lock, empty, folder, unreadable, other } kind = gone;
    QByteArray bytes;
    SystemReason reason;  // for `unreadable`: why it cannot be read
    std::chrono::milliseconds age{0};
};

Sight lookAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        if (info.isDir()) return {Sight::folder, {}, {Kind::folderInTheWay, {}}};
        if (!info.exists() && !info.isSymLink()) return {};
        return {Sight::unreadable, {}, SystemReason::of(file)};
    }
    Sight sight;
    sight.bytes = file.read(kLockFileLimit + 1);
    sight.age = std::chrono::milliseconds(qAbs(
        file.fileTime(QFileDevice::FileModificationTime).msecsTo(QDateTime::currentDateTime())));
    sight.kind = sight.bytes.isEmpty()                                           ? Sight::empty
                 : sight.bytes.size() <= kLockFileLimit && lockInfo(sight.bytes) ? Sight::lock
                                                                                 : Sight::other;
    return sight;
}

// Who holds the lock, as far as its file tells.
struct Holder {
    enum Kind {
        gone,     // the file went away since the lock was tried
        owner,    // a live process, this process, or one making its lock this moment
        ended,    // a lock of the program whose owner has ended, which QLockFile did not remove
        foreign,  // no lock of the program: never removed, waited for only while it may change
    } kind = gone;
    SystemReason reason;  // for `foreign`: why it is in the way
};

// Call it holding heldMutex(), so that no lock of this process is made or let go meanwhile.
Holder holderOf(const Sight& sight, const QString& name) {
    switch (sight.kind) {
        case Sight::gone:
            return {};
        case Sight::folder:
        case Sight::unreadable:
            return {Holder::foreign, sight.reason};
        case Sight::other:
            return {Holder::foreign, {Kind::foreignFile, {}}};
        case Sight::empty:
            return {sight.age < kBeingMade ? Holder::owner : Holder::ended, {}};
        case Sight::lock:
            break;
    }
    const LockInfo info = *lockInfo(sight.bytes);
    if (!sameHost(info.host))
        return {sight.age > kOtherHostStale ? Holder::ended : Holder::owner, {}};
    if (fromEarlierBoot(info) || info.pid <= 0) return {Holder::ended, {}};
    // QLockFile counts a lock of its own process's number as held: a start after a hard kill
    // would wait for itself at every write.
    if (info.pid == QCoreApplication::applicationPid())
        return {heldLocks().count(name) ? Holder::owner : Holder::ended, {}};
    return {ownerMayRun(info.pid) ? Holder::owner : Holder::ended, {}};
}

// Removes the ended lock that read as `bytes`, unless it changed since: another instance may
// have removed it and made its own meanwhile. QLockFile removes a stale lock holding the same
// second lock, so no two instances remove one lock in turns. Returns why it cannot be removed;
// nullopt when it was, or is to be looked at again.
std::optional<SystemReason> removeEnded(const QString& path, const QByteArray& bytes) {
    QLockFile removing(path + QStringLiteral(".rmlock"));
    removing.setStaleLockTime(kOtherHostStale);
    if (!removing.tryLock(0) && removing.error() == QLockFile::LockFailedError) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(kLockFileLimit + 1) != bytes)
        return std::nullopt;
    file.close();
    if (file.remove() || !QFileInfo::exists(path)) return std::nullopt;
    return SystemReason::of(file);
}

PreferencesWriteError lockError(QLockFile::LockError error, const QString& store) {
    const QString folder = native(QFileInfo(store).absolutePath());
    // QLockFile tells only that it could not make or write its file: a file made and written
    // beside the store the way a write makes its own says why (and is removed at once).
    SystemReason reason;
    {
        QTemporaryFile probe(prefsfiles::temporaryTemplate(store));
        reason =
            probe.open() ? prefsfiles::whyWrittenShort(probe.fileName()) : SystemReason::of(probe);
    }
    if (error != QLockFile::PermissionError) return {Step::lockFile, folder, reason};
    if (reason.kind == Kind::none) reason = {Kind::permissionDenied, {}};
    return {Step::folderNotWritable, folder, reason};
}

}  // namespace

Lock::Lock(const QString& store) : store_(store), path_(prefsfiles::lockPath(store)), file_(path_) {
    // A lock is stale by its owner only, never by its age: somebody's file at the lock's path
    // is never removed.
    file_.setStaleLockTime(0ms);
}

Lock::~Lock() {
    if (heldAs_.isEmpty()) return;
    const std::lock_guard guard(heldMutex());
    file_.unlock();
    heldLocks().erase(heldLocks().find(heldAs_));
}

PreferencesWriteError Lock::take(std::chrono::milliseconds wait) {
    QElapsedTimer waited;
    waited.start();
    qint64 noLockSince = -1;  // since when every look found something that is no lock; -1: not
    for (int quickTries = 0;;) {
        Holder holder;
        {
            const std::lock_guard guard(heldMutex());
            const QString name = heldName(path_);
            if (file_.tryLock(0)) {
                heldLocks().insert(name);
                heldAs_ = name;
                return {};
            }
            if (file_.error() != QLockFile::LockFailedError)
                return lockError(file_.error(), store_);
            const Sight sight = lookAt(path_);
            holder = holderOf(sight, name);
            if (holder.kind == Holder::ended) {
                if (const std::optional<SystemReason> why = removeEnded(path_, sight.bytes))
                    return {Step::lockInTheWay, native(path_), *why};
            }
        }
        if (holder.kind == Holder::foreign) {
            quickTries = 0;
            if (noLockSince < 0) noLockSince = waited.elapsed();
            if (waited.elapsed() - noLockSince >= kSettleMs)
                return {Step::lockInTheWay, native(path_), holder.reason};
        } else {
            noLockSince = -1;
            if (holder.kind == Holder::owner)
                quickTries = 0;
            else if (++quickTries <= kQuickTries)
                continue;  // gone or removed: most likely free now
            if (waited.elapsed() >= wait.count()) return {Step::busy, native(store_), {}};
        }
        QThread::msleep(kPollMs);
    }
}

}  // namespace prefslock
