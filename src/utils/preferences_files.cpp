#include "utils/preferences_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace prefsfiles {

namespace {
// QTemporaryFile fills its six X with letters of both cases.
constexpr auto kRandom = "[A-Za-z]{6}";

// The names of earlier versions ("<store>.XXXXXX", its "-check" twin, and the lock QSettings took
// while writing one) have no marker of their own. A bare six-letter suffix counts only when it
// mixes cases the way a random one does: "backup", "BACKUP" or "Backup" beside the store are
// somebody's files.
bool looksRandom(QStringView suffix) {
    int upper = 0;
    int lower = 0;
    for (QChar c : suffix) (c.isUpper() ? upper : lower) += 1;
    const bool capitalised = upper == 1 && suffix.front().isUpper();
    return upper > 0 && lower > 0 && !capitalised;
}
}  // namespace

QString lockPath(const QString& store) {
    return store + QStringLiteral(".lock");
}
QString backupPath(const QString& store) {
    return store + QStringLiteral(".bak");
}
QString temporaryTemplate(const QString& store) {
    return store + QStringLiteral(".tmp-XXXXXX");
}

QString keptAsidePath(const QString& store, const QDateTime& now) {
    const QString base =
        store + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

bool isLeftover(const QString& name, const QString& storeName) {
    if (!name.startsWith(storeName + QLatin1Char('.'))) return false;
    const QString rest = name.mid(storeName.size() + 1);
    static const QRegularExpression current(QStringLiteral("^tmp-%1(\\.lock)?$").arg(kRandom));
    static const QRegularExpression marked(QStringLiteral("^%1(-check|\\.lock)$").arg(kRandom));
    static const QRegularExpression bare(QStringLiteral("^%1$").arg(kRandom));
    if (current.match(rest).hasMatch() || marked.match(rest).hasMatch()) return true;
    return bare.match(rest).hasMatch() && looksRandom(rest);
}

QStringList removeLeftovers(const QString& store) {
    const QFileInfo info(store);
    QDir folder = info.absoluteDir();
    QStringList removed;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isLeftover(name, info.fileName()) && folder.remove(name)) removed.append(name);
    }
    return removed;
}

FileBytes readFile(const QString& path, qsizetype limit) {
    FileBytes out;
    QFile file(path);
    if (!file.exists()) return out;
    out.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = file.errorString();
        return out;
    }
    if (file.size() > limit) {
        out.error = QStringLiteral("it is larger than %1 MiB").arg(limit >> 20);
        return out;
    }
    out.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.error = file.errorString();
        out.bytes.clear();
    }
    return out;
}

bool holds(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) return false;
    constexpr qsizetype kPiece = 64 * 1024;
    char piece[kPiece];
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 n = file.read(piece, std::min(kPiece, bytes.size() - at));
        if (n <= 0 || std::memcmp(piece, bytes.constData() + at, std::size_t(n)) != 0) return false;
        at += n;
    }
    return true;
}

std::optional<SystemReason> replaceFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), ec);
    if (!ec) return std::nullopt;
    return SystemReason::of(ec);
}

std::optional<SystemReason> syncFile(const QString& path) {
#if defined(Q_OS_WIN)
    HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                    GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemReason::of(std::error_code(int(GetLastError()), std::system_category()));
    const bool flushed = FlushFileBuffers(file);
    const DWORD error = flushed ? 0 : GetLastError();
    CloseHandle(file);
    if (flushed) return std::nullopt;
    return SystemReason::of(std::error_code(int(error), std::system_category()));
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemReason::of(std::error_code(errno, std::generic_category()));
    int result = 0;
    do result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    if (error == 0 || error == EINVAL || error == ENOTSUP) return std::nullopt;
    return SystemReason::of(std::error_code(error, std::generic_category()));
#endif
}

std::optional<SystemReason> syncFolder(const QString& folder) {
#if defined(Q_OS_WIN)
    // The file system keeps its folders' entries itself; a folder cannot be flushed.
    Q_UNUSED(folder);
    return std::nullopt;
#else
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading cannot be synced either; its entry is as safe
    // as the file system makes it.
    if (fd < 0) return std::nullopt;
    int result = 0;
    do result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    if (error == 0 || error == EINVAL || error == ENOTSUP) return std::nullopt;
    return SystemReason::of(std::error_code(error, std::generic_category()));
#endif
}

std::optional<SystemReason> writeReplacing(const QString& store, const QString& target,
                                           const QByteArray& bytes) {
    QTemporaryFile file(temporaryTemplate(store));
    if (!file.open()) return SystemReason::of(file);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const SystemReason reason = SystemReason::of(file);
        return reason.kind == SystemReason::Kind::none ? whyWrittenShort(file.fileName()) : reason;
    }
    file.close();
    // On the disk before it takes the target's place: a power cut leaves the old file or the new
    // one, never an empty one.
    if (std::optional<SystemReason> error = syncFile(file.fileName())) return error;
    if (std::optional<SystemReason> error = replaceFile(file.fileName(), target)) return error;
    file.setAutoRemove(false);
    return syncFolder(QFileInfo(target).absolutePath());
}

SystemReason whyWrittenShort(const QString& temporary) {
    // A file that is gone or cannot be opened again tells nothing about the disk.
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                   QIODevice::Unbuffered))
        return {};
    // A disk that filled up takes a last part of a block without an error; the write after it
    // says why.
    constexpr qint64 kProbe = 64 * 1024;
    const QByteArray block(kProbe, '\n');
    for (qint64 written = 0; written < kProbe;) {
        const qint64 n = file.write(block.constData() + written, kProbe - written);
        if (n <= 0) return SystemReason::of(file);
        written += n;
    }
    return {};
}

}  // namespace prefsfiles
