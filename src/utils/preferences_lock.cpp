#include "utils/preferences_lock.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QThread>

#include "utils/logging.h"
#include "utils/preferences_files.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace prefslock {

namespace {

using Clock = std::chrono::steady_clock;
using Step = PreferencesWriteError::Step;

// A lock file is a few short lines; what is larger is no lock, and is not read further.
constexpr qint64 kLockFileLimit = 4096;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

SystemReason reasonOf(int error) {
    return SystemReason::of(std::error_code(error, std::generic_category()));
}

// The lines QLockFile writes, so that what an earlier version of the program reads of the file
// makes sense to it too: the process's number, the program, the host, the machine's and the
// boot's ids. For the log only: none of it decides who holds the lock.
QByteArray ownerText() {
    const QString program = QCoreApplication::instance()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                : QStringLiteral("vexmora");
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// Who holds a lock, as its file tells, for the log.
std::string holderText(const QByteArray& bytes) {
    if (!isLockText(bytes)) return "an owner that left no text";
    const QList<QByteArray> lines = bytes.split('\n');
    return "process " + lines[0].toStdString() + " (" + lines[1].left(64).toStdString() +
           ") of host " + lines[2].left(128).toStdString();
}

QString folderOf(const QString& store) {
    return native(QFileInfo(store).absolutePath());
}

// Why the lock file cannot be made or written: a folder that takes no file is not writable; any
// other reason is the lock file's own.
PreferencesWriteError cannotMake(const QString& store, int error) {
    const SystemReason reason = reasonOf(error);
    const bool refused = error == EACCES || error == EPERM || error == EROFS;
    return {refused ? Step::folderNotWritable : Step::lockFile, folderOf(store), reason};
}

#if !defined(Q_OS_WIN)

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Something at the lock's path that is no plain file, and why it is in the way.
SystemReason notAFile(const struct stat& seen) {
    return prefsfiles::inTheWayBecauseOfMode(seen.st_mode);
}

// Closes the file unless it is kept.
struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

QByteArray readUpTo(int fd, qint64 limit) {
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 at = 0;
    while (at < limit) {
        const ssize_t n = ::pread(fd, bytes.data() + at, std::size_t(limit - at), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += n;
    }
    bytes.truncate(at);
    return bytes;
}

// Writes the owner's text over what the file held; the errno of a failure, else 0.
int writeOwner(int fd) {
    static const QByteArray text = ownerText();
    if (::ftruncate(fd, 0) != 0) return errno;
    for (qint64 at = 0; at < text.size();) {
        const ssize_t n =
            ::pwrite(fd, text.constData() + at, std::size_t(text.size() - at), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        at += n;
    }
    return 0;
}

// The signal that ends a wait in the kernel when its time is up: one of the real-time signals
// that nothing else in the process handles, with a handler that does nothing, installed without
// SA_RESTART so that the waiting call returns. 0 when there is none to be had.
int wakeSignal() {
    static const int chosen = [] {
        for (int s = SIGRTMIN + 2; s <= SIGRTMAX - 2; ++s) {
            struct sigaction old {};
            if (::sigaction(s, nullptr, &old) != 0) continue;
            if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
            struct sigaction wake {};
            wake.sa_handler = [](int) {};
            sigemptyset(&wake.sa_mask);
            wake.sa_flags = 0;
            if (::sigaction(s, &wake, nullptr) == 0) return s;
        }
        return 0;
    }();
    return chosen;
}

timespec toTimespec(Clock::duration d) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

// Without a signal to end it, the wait looks again every millisecond.
int pollForLock(int fd, Clock::time_point deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK && errno != EINTR) return errno;
        if (Clock::now() >= deadline) return EWOULDBLOCK;
        QThread::msleep(1);
    }
}

// Waits in the kernel until the lock on `fd` is this file's or `deadline` has come: 0 when it
// is, EWOULDBLOCK when the time is up, else the error. The kernel hands a lock that is let go to
// one that waits for it; a wait that looked again now and then would let a writer that never
// pauses take it every time.
int waitForLock(int fd, Clock::time_point deadline) {
    const int signal = wakeSignal();
    if (signal == 0) return pollForLock(fd, deadline);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
#if defined(sigev_notify_thread_id)
    event.sigev_notify_thread_id = ::gettid();
#else
    event._sigev_un._tid = ::gettid();
#endif
    timer_t timer{};
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return pollForLock(fd, deadline);
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, signal);
    sigset_t before;
    pthread_sigmask(SIG_UNBLOCK, &wake, &before);
    // The first signal at the deadline, then one every few milliseconds: one that came just
    // before the call began to wait would otherwise leave it waiting for good.
    itimerspec when{};
    when.it_value = toTimespec(
        std::max<Clock::duration>(deadline - Clock::now(), std::chrono::microseconds(1)));
    when.it_interval = toTimespec(std::chrono::milliseconds(5));
    int result = 0;
    if (::timer_settime(timer, 0, &when, nullptr) != 0) {
        result = pollForLock(fd, deadline);
    } else {
        for (;;) {
            if (::flock(fd, LOCK_EX) == 0) break;
            if (errno != EINTR) {
                result = errno;
                break;
            }
            if (Clock::now() >= deadline) {
                result = EWOULDBLOCK;
                break;
            }
        }
    }
    ::timer_delete(timer);
    // A signal of the timer still pending would cut short a later call of this thread: taken.
    pthread_sigmask(SIG_BLOCK, &wake, nullptr);
    const timespec now{};
    while (::sigtimedwait(&wake, nullptr, &now) == signal) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Puts a new lock file at `path`, already held and with the owner's text, in place of the one
// there (held by the caller): its descriptor, or -1 when the folder does not allow it (then
// nothing is left behind). It is made under the program's mark for a lock beside it, so one a
// kill left half made is a leftover the next start removes. A write waiting for the old file
// takes it once the caller lets go, sees that it is no longer the one at the path, and waits
// for this one.
int ownInstead(const QString& store, const QByteArray& path) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = encoded(prefsfiles::markedLockPath(store));
        const int fd = ::open(name.constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && writeOwner(fd) == 0 &&
            ::rename(name.constData(), path.constData()) == 0)
            return fd;
        ::unlink(name.constData());
        ::close(fd);
        return -1;
    }
    return -1;
}

#endif

}  // namespace

bool isLockText(const QByteArray& bytes) {
    if (bytes.size() > kLockFileLimit || !bytes.endsWith('\n')) return false;
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() < 3 || lines.size() > 8) return false;
    bool number = false;
    lines[0].toLongLong(&number);
    return number;
}

Lock::Lock(const QString& store) : store_(store), path_(prefsfiles::lockPath(store)) {}

#if !defined(Q_OS_WIN)

Lock::~Lock() {
    if (fd_ < 0) return;
    // Emptied while still held: a free lock says nobody holds it. The file itself stays, so that
    // a write waiting for it stays in the kernel's queue for it and takes it next; one that had
    // to find a new file each time could lose it to a writer that never pauses, again and again.
    const int fd = int(fd_);
    while (written_ && ::ftruncate(fd, 0) != 0 && errno == EINTR) {
    }
    ::close(fd);
}

PreferencesWriteError Lock::take(std::chrono::milliseconds wait) {
    const Clock::time_point deadline = Clock::now() + wait;
    const QByteArray path = encoded(path_);
    const auto inTheWay = [this](const SystemReason& why) {
        return PreferencesWriteError{Step::inTheWay, native(path_), why};
    };
    for (;;) {
        // Looked at before it is opened: a link would lead the lock elsewhere, a pipe would hold
        // the open until a writer came (and the open never waits for one: O_NONBLOCK).
        struct stat seen {};
        const bool there = ::lstat(path.constData(), &seen) == 0;
        if (there && !S_ISREG(seen.st_mode)) return inTheWay(notAFile(seen));
        constexpr int kHow = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        OpenFile file{::open(path.constData(), O_RDWR | O_CREAT | kHow, 0644)};
        // Another user's lock file (one run as another user left it): the kernel's lock on it is
        // the same through a descriptor that only reads.
        bool readOnly = false;
        if (file.fd < 0 && there && (errno == EACCES || errno == EPERM)) {
            file.fd = ::open(path.constData(), O_RDONLY | kHow);
            readOnly = file.fd >= 0;
            // Not even readable: whether somebody holds it cannot be asked, so it is not taken.
            if (file.fd < 0 && (errno == EACCES || errno == EPERM))
                return inTheWay(reasonOf(errno));
            if (file.fd < 0 && errno == ENOENT) continue;  // removed meanwhile
        }
        if (file.fd < 0) {
            const int error = errno;
            // Something else took the path between the look and the open: looked at again.
            if (error == EINTR || error == ELOOP || error == EISDIR || error == ENXIO ||
                error == EWOULDBLOCK)
                continue;
            return cannotMake(store_, error);
        }
        struct stat opened {};
        if (::fstat(file.fd, &opened) != 0) return cannotMake(store_, errno);
        if (!S_ISREG(opened.st_mode)) return inTheWay(notAFile(opened));
        if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return cannotMake(store_, errno);
            const int error = waitForLock(file.fd, deadline);
            if (error == EWOULDBLOCK) {
                logger().info("preferences: " + native(path_).toStdString() + " is held by " +
                              holderText(readUpTo(file.fd, kLockFileLimit + 1)));
                return {Step::busy, native(store_), {}};
            }
            if (error != 0) return cannotMake(store_, error);
        }
        // Held. Somebody may have removed the file meanwhile: the lock is then that of a file no
        // longer at the path, and the one there now is taken afresh.
        struct stat there2 {};
        if (::lstat(path.constData(), &there2) != 0 || !sameFile(there2, opened)) continue;
        if (readOnly || opened.st_nlink > 1) {
            // Held, so free: a file of this user's own takes its place where the folder allows,
            // so that the owner's text can be written and later writes open it as usual. Where
            // it does not, the lock held through the reading descriptor is as good. A file with
            // a second name elsewhere is somebody's too: the name is taken from it, its bytes
            // are never written.
            const int own = ownInstead(store_, path);
            written_ = own >= 0;
            fd_ = own >= 0 ? own : file.release();
            return {};
        }
        // The file is the program's by its name, and the kernel says nobody holds it: whatever a
        // crash or a power cut left in it is written over.
        if (const int error = writeOwner(file.fd); error != 0) {
            ::unlink(path.constData());
            return cannotMake(store_, error);
        }
        written_ = true;
        fd_ = file.release();
        return {};
    }
}

bool removeIfLeftBehind(const QString& path) {
    const QByteArray name = encoded(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0 || !S_ISREG(seen.st_mode)) return false;
    OpenFile file{::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !sameFile(seen, opened))
        return false;
    const QByteArray text = readUpTo(file.fd, kLockFileLimit + 1);
    if (!text.isEmpty() && !isLockText(text)) return false;
    // QLockFile holds this lock on its file for as long as it is held.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat there {};
    return ::lstat(name.constData(), &there) == 0 && sameFile(there, opened) &&
           ::unlink(name.constData()) == 0;
}

#else

// Windows keeps a lock on a range of an open file until its handle is closed or the process
// ends: the same guarantee, looked at again every millisecond while another process holds it.
Lock::~Lock() {
    if (fd_ < 0) return;
    CloseHandle(reinterpret_cast<HANDLE>(fd_));
}

PreferencesWriteError Lock::take(std::chrono::milliseconds wait) {
    const Clock::time_point deadline = Clock::now() + wait;
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile())
        return {Step::inTheWay, native(path_),
                prefsfiles::inTheWayBecause(info.isDir() ? std::filesystem::file_type::directory
                                                         : std::filesystem::file_type::unknown)};
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native(path_).utf16()),
                                GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {Step::lockFile, folderOf(store_),
                SystemReason::of(std::error_code(int(GetLastError()), std::system_category()))};
    for (;;) {
        OVERLAPPED at{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            break;
        if (Clock::now() >= deadline) {
            CloseHandle(handle);
            return {Step::busy, native(store_), {}};
        }
        QThread::msleep(1);
    }
    fd_ = reinterpret_cast<qintptr>(handle);
    return {};
}

bool removeIfLeftBehind(const QString& path) {
    // A file that another process holds open for its lock cannot be removed there.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.isSymLink() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = file.read(kLockFileLimit + 1);
    file.close();
    return (text.isEmpty() || isLockText(text)) && QFile::remove(path);
}

#endif

}  // namespace prefslock
