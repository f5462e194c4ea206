#include "utils/new_file.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
// Names taken within one second before giving up (a folder that refuses every name).
constexpr int kMaxNamesTried = 1000;

// Written is not yet on the disk: a power cut after the player was told where the file is must
// not leave it empty.
std::optional<SystemReason> syncToDisk(QFile& file) {
#ifdef Q_OS_WIN
    if (_commit(file.handle()) == 0) return std::nullopt;
#else
    if (::fsync(file.handle()) == 0) return std::nullopt;
#endif
    return SystemReason::of(std::error_code(errno, std::generic_category()));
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
    QFile file;
    for (int n = 1;; ++n) {
        file.setFileName(n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n));
        // NewOnly fails on any existing name, a link included: nothing of the player's is
        // opened, let alone replaced. Readable by the player alone, as the preferences are.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            break;
        const QFileInfo taken(file.fileName());
        if ((!taken.exists() && !taken.isSymLink()) || n == kMaxNamesTried)
            return {file.fileName(), Failure::writing, SystemReason::of(file)};
    }
    const QString path = file.fileName();
    const auto failed = [&file, &path](Failure failure, const SystemReason& reason) {
        file.close();
        QFile::remove(path);
        return NewFileResult{path, failure, reason};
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
    if (shortWrite) return failed(Failure::writing, SystemReason::of(file));
    if (!made) return failed(Failure::readingBack, {});
    if (const std::optional<SystemReason> error = syncToDisk(file))
        return failed(Failure::writing, *error);
    file.close();
    if (!readsBack(path, pieces)) return failed(Failure::readingBack, {});
    return {path, Failure::none, {}};
}
