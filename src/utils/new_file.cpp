#include "utils/new_file.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "utils/preferences_files.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
// Names taken within one second before giving up (a folder that refuses every name).
constexpr int kMaxNamesTried = 1000;

SystemReason reasonOf(int error) {
    return SystemReason::of(std::error_code(error, std::generic_category()));
}

// Written is not yet on the disk: a power cut after the player was told where the file is must
// not leave it empty.
std::optional<SystemReason> syncToDisk(QFile& file) {
#ifdef Q_OS_WIN
    if (_commit(file.handle()) == 0) return std::nullopt;
#else
    if (::fsync(file.handle()) == 0) return std::nullopt;
#endif
    return reasonOf(errno);
}

// Gives the file `from` the name `to` unless a file (or anything else) has that name: 0, EEXIST,
// or why it cannot.
int nameWithoutReplacing(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                    reinterpret_cast<const wchar_t*>(to.utf16()), MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EIO;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system that cannot rename without replacing: a second name, then the first goes.
    if (::link(source.constData(), target.constData()) != 0) return errno;
    ::unlink(source.constData());
    return 0;
#endif
}

// Whether the file holds exactly the pieces, compared as they come: the text is never whole.
bool readsBack(const QString& path, const NewFilePieces& pieces) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    QByteArray read;
    const bool same = pieces([&file, &read](QByteArrayView piece) {
        read.resize(piece.size());
        qint64 at = 0;
        while (at < piece.size()) {
            const qint64 n = file.read(read.data() + at, piece.size() - at);
            if (n <= 0) return false;
            at += n;
        }
        return QByteArrayView(read) == piece;
    });
    char past = 0;
    return same && file.read(&past, 1) == 0;
}
}  // namespace

NewFileResult writeNewFile(const QString& base, const QDateTime& now, const QByteArray& bytes) {
    return writeNewFile(
        base, now, [&bytes](const std::function<bool(QByteArrayView)>& put) { return put(bytes); });
}

NewFileResult writeNewFile(const QString& base, const QDateTime& now, const NewFilePieces& pieces) {
    using Failure = NewFileResult::Failure;
    const QString stem = base + QLatin1Char('-') + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // Readable by the player alone, as the preferences are (QTemporaryFile's own mode).
    QTemporaryFile file(prefsfiles::temporaryTemplate(base));
    if (!file.open()) return {stem, Failure::writing, SystemReason::of(file)};
    const auto failed = [&file, &stem](Failure failure, const SystemReason& reason) {
        file.remove();
        return NewFileResult{stem, failure, reason};
    };
    // A disk that fills up takes part of the bytes without an error; the write after it says why.
    bool shortWrite = false;
    const bool made = pieces([&file, &shortWrite](QByteArrayView piece) {
        if (shortWrite) return false;
        qint64 written = 0;
        while (written < piece.size()) {
            const qint64 n = file.write(piece.data() + written, piece.size() - written);
            if (n <= 0) break;
            written += n;
        }
        shortWrite = written != piece.size();
        return !shortWrite;
    });
    if (!shortWrite && made && !file.flush()) shortWrite = true;
    if (shortWrite) return failed(Failure::writing, SystemReason::of(file));
    if (!made) return failed(Failure::readingBack, {});
    if (const std::optional<SystemReason> error = syncToDisk(file))
        return failed(Failure::writing, *error);
    file.close();
    if (!readsBack(file.fileName(), pieces)) return failed(Failure::readingBack, {});
    // Whole and on the disk: only now under a name the player is told of.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        const int error = nameWithoutReplacing(file.fileName(), name);
        if (error == 0) {
            file.setAutoRemove(false);
            prefsfiles::syncFolder(QFileInfo(name).absolutePath());
            return {name, Failure::none, {}};
        }
        if (error != EEXIST || n == kMaxNamesTried)
            return failed(Failure::writing, reasonOf(error));
    }
}
