#include "utils/preferences_lock.h"

#include <cerrno>
#include <system_error>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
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
// Between two looks at a lock that a live owner holds.
constexpr unsigned long kPollMs = 5;
// Tries after a lock went away or was removed, before the lock counts as contended.
constexpr int kRetries = 3;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool sameHost(const QString& host) {
    return host.isEmpty() || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

std::chrono::milliseconds ageOf(const QFileInfo& info) {
    return std::chrono::milliseconds(
        qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())));
}

// Who holds the lock, as far as can be told from its file.
struct Holder {
    enum Kind {
        gone,     // the file went away since the lock was tried
        owner,    // a live process (or one making its lock this moment)
        ended,    // a lock of the program whose owner has ended, which QLockFile did not remove
        foreign,  // no lock of the program: never removed, never waited for
    } kind = gone;
    SystemReason reason;  // for `foreign`: why it is in the way
};

Holder holderOf(const QLockFile& lock, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return {};
    if (info.isDir()) return {Holder::foreign, {Kind::folderInTheWay, {}}};
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock.getLockInfo(&pid, &host, &app)) {
        if (!ownerMayRun(pid, host)) return {Holder::ended, {}};
        if (!sameHost(host) && ageOf(info) > kOtherHostStale) return {Holder::ended, {}};
        return {Holder::owner, {}};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {Holder::foreign, SystemReason::of(file)};
    if (file.size() == 0) return {ageOf(info) < kBeingMade ? Holder::owner : Holder::ended, {}};
    return {Holder::foreign, {Kind::foreignFile, {}}};
}

PreferencesWriteError lockError(QLockFile::LockError error, const QString& store) {
    const QString folder = native(QFileInfo(store).absolutePath());
    if (error == QLockFile::PermissionError)
        return {Step::folderNotWritable, folder, {Kind::permissionDenied, {}}};
    return {Step::lockFile, folder, {}};
}

}  // namespace

bool ownerMayRun(qint64 pid, const QString& host) {
    if (!sameHost(host)) return true;
    if (pid <= 0) return false;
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

PreferencesWriteError take(QLockFile& lock, const QString& store, std::chrono::milliseconds wait) {
    // A lock is stale by its owner only, never by its age: somebody's file at the lock's path is
    // never removed.
    lock.setStaleLockTime(0ms);
    const QString path = prefsfiles::lockPath(store);
    QElapsedTimer waited;
    waited.start();
    for (int retries = 0;;) {
        if (lock.tryLock(0)) return {};
        if (lock.error() != QLockFile::LockFailedError) return lockError(lock.error(), store);
        const Holder holder = holderOf(lock, path);
        switch (holder.kind) {
            case Holder::foreign:
                return {Step::lockInTheWay, native(path), holder.reason};
            case Holder::owner:
                if (waited.elapsed() >= wait.count()) return {Step::busy, native(store), {}};
                QThread::msleep(kPollMs);
                break;
            case Holder::ended: {
                QFile file(path);
                if (!file.remove() && QFileInfo::exists(path))
                    return {Step::lockInTheWay, native(path), SystemReason::of(file)};
                [[fallthrough]];
            }
            case Holder::gone:
                // Made again by another instance each time: it is writing.
                if (++retries > kRetries) return {Step::busy, native(store), {}};
                break;
        }
    }
}

}  // namespace prefslock
