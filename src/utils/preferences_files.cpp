#include "utils/preferences_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include "utils/huge_pages.h"
#include "utils/ini_reader.h"
#include "utils/preference_keys.h"
#include "utils/preferences_lock.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace prefsfiles {

namespace {
// QTemporaryFile fills its six X with letters of both cases.
constexpr auto kRandom = "[A-Za-z]{6}";
// No person names a copy of the store like this.
constexpr auto kMark = "vexmora-write~";
constexpr auto kSavedBuildsSuffix = "saved-builds";

// The names of earlier versions ("<store>.XXXXXX", its "-check" twin, "<store>.tmp-XXXXXX" and
// the locks QSettings took while writing one) carry no mark. A bare six-letter suffix is looked
// at only when it mixes cases the way a random one does: "backup", "BACKUP" or "Backup" beside
// the store are somebody's files whatever they hold.
bool looksRandom(QStringView suffix) {
    int upper = 0;
    int lower = 0;
    for (QChar c : suffix) (c.isUpper() ? upper : lower) += 1;
    const bool capitalised = upper == 1 && suffix.front().isUpper();
    return upper > 0 && lower > 0 && !capitalised;
}

enum class Name { other, marked, markedLock, markedCut, earlier, earlierLock };

Name nameKind(const QString& name, const QString& storeName) {
    if (!name.startsWith(storeName + QLatin1Char('.'))) return Name::other;
    const QString rest = name.mid(storeName.size() + 1);
    // QSettings writes a file through a temporary file of its own beside it: "<file>.XXXXXX".
    static const QRegularExpression marked(
        QStringLiteral("^%1%2(\\.%2)?(\\.lock)?$").arg(QRegularExpression::escape(kMark), kRandom));
    static const QRegularExpression markedCut(
        QStringLiteral("^%1\\.%2%3$")
            .arg(QLatin1String(kSavedBuildsSuffix), QRegularExpression::escape(kMark), kRandom));
    static const QRegularExpression earlier(QStringLiteral("^(tmp-%1|%1-check)$").arg(kRandom));
    // Earlier versions locked the store's lock while they removed one whose owner had ended.
    static const QRegularExpression earlierLock(
        QStringLiteral("^((tmp-)?%1\\.lock|lock\\.rmlock)$").arg(kRandom));
    static const QRegularExpression bare(QStringLiteral("^%1$").arg(kRandom));
    if (const QRegularExpressionMatch m = marked.match(rest); m.hasMatch())
        return m.capturedLength(2) > 0 ? Name::markedLock : Name::marked;
    if (markedCut.match(rest).hasMatch()) return Name::markedCut;
    if (earlierLock.match(rest).hasMatch()) return Name::earlierLock;
    if (earlier.match(rest).hasMatch()) return Name::earlier;
    if (bare.match(rest).hasMatch() && looksRandom(rest)) return Name::earlier;
    return Name::other;
}

// Whether the bytes are what a write of the store makes, or the start of it: nothing yet, the
// start of the general section's name, or that section with lines that read whole, the last one
// perhaps cut off.
bool isStoreOrItsStart(QByteArrayView bytes) {
    // QSettings begins a store of the program's keys, which all stand in its general section,
    // with the section's name.
    constexpr QByteArrayView kStart("[General]");
    const qsizetype cut = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
    const QByteArrayView lines = bytes.first(cut);
    if (lines.isEmpty()) return kStart.startsWith(bytes);
    if (!lines.startsWith(kStart) || (lines[kStart.size()] != '\n' && lines[kStart.size()] != '\r'))
        return false;
    return readIniText(lines, kPreferenceKeys).whole();
}

// Only a plain file is a leftover: a link, a pipe or a device named like one was made by
// somebody else (and a pipe would not even let itself be read without a writer).
bool isPlainFile(const QString& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(std::filesystem::path(path.toStdU16String()), ec));
}

// A temporary file under the program's mark is a leftover when it holds a store, the start of
// one, or nothing. Of the names earlier versions used, which carry no mark and which a person
// may choose too, only an empty file is: a store cut off in mid-line looks just like a copy a
// person keeps with a note at its end, and no released version left such a file behind.
bool isOwnTemporary(const QString& path, bool marked) {
    if (!isPlainFile(path)) return false;
    QFile file;
    SystemReason why;
    // Larger than any store: somebody else's.
    if (openPlainFile(path, file, &why) != Opened::file || file.size() > kIniSizeLimit)
        return false;
    const QByteArray bytes = file.read(kIniSizeLimit + 1);
    if (bytes.size() > kIniSizeLimit) return false;  // it grew meanwhile
    if (!marked) return bytes.isEmpty();
    return isStoreOrItsStart(bytes);
}

// A cut of the saved builds being written: text, one build a line, the last perhaps cut off.
// Read in pieces: it may be tens of megabytes.
bool isSavedBuildsText(const QString& path) {
    if (!isPlainFile(path)) return false;
    QFile file;
    SystemReason why;
    // Far larger than any cut of a store: somebody else's.
    constexpr qint64 kLimit = 2 * kIniSizeLimit;
    if (openPlainFile(path, file, &why) != Opened::file || file.size() > kLimit) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    for (qint64 total = 0;;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0) return false;
        if (n == 0) return true;
        if ((total += n) > kLimit) return false;  // it grew meanwhile
        const QByteArrayView read(piece.constData(), n);
        if (read.contains('\0')) return false;
        (void)QString(utf8.decode(read));
        // A sequence cut off at the end is what a killed write leaves; one broken inside is no
        // text the program wrote.
        if (utf8.hasError()) return false;
    }
}

#if !defined(Q_OS_WIN)
// Syncs an open file or folder to the disk and closes it. A file system that cannot sync (EINVAL,
// ENOTSUP) keeps its data as safe as it makes it.
std::optional<SystemReason> syncAndClose(int fd) {
    int result = 0;
    do result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    if (error == 0 || error == EINVAL || error == ENOTSUP) return std::nullopt;
    return SystemReason::of(std::error_code(error, std::generic_category()));
}
#endif
}  // namespace

QString lockPath(const QString& store) {
    return store + QStringLiteral(".lock");
}
QString backupPath(const QString& store) {
    return store + QStringLiteral(".bak");
}
QString temporaryTemplate(const QString& store) {
    return store + QLatin1Char('.') + QLatin1String(kMark) + QStringLiteral("XXXXXX");
}
QString markedLockPath(const QString& store) {
    QString letters(6, Qt::Uninitialized);
    for (QChar& c : letters) {
        const int n = int(QRandomGenerator::global()->bounded(52));
        c = QLatin1Char(char(n < 26 ? 'a' + n : 'A' + n - 26));
    }
    return store + QLatin1Char('.') + QLatin1String(kMark) + letters + QStringLiteral(".lock");
}
QString savedBuildsBase(const QString& store) {
    return store + QLatin1Char('.') + QLatin1String(kSavedBuildsSuffix);
}

QString keptAsidePath(const QString& store, const QDateTime& now) {
    const QString base =
        store + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

SystemReason inTheWayBecause(std::filesystem::file_type type) {
    using Kind = SystemReason::Kind;
    using Type = std::filesystem::file_type;
    switch (type) {
        case Type::directory:
            return {Kind::folderInTheWay, {}};
        case Type::fifo:
            return {Kind::pipeInTheWay, {}};
        case Type::character:
        case Type::block:
            return {Kind::deviceInTheWay, {}};
        case Type::socket:
            return {Kind::socketInTheWay, {}};
        case Type::symlink:
            return {Kind::linkInTheWay, {}};
        default:
            return {Kind::otherInTheWay, {}};
    }
}

#if !defined(Q_OS_WIN)
SystemReason inTheWayBecauseOfMode(unsigned mode) {
    using Type = std::filesystem::file_type;
    const auto type = [mode] {
        if (S_ISDIR(mode)) return Type::directory;
        if (S_ISFIFO(mode)) return Type::fifo;
        if (S_ISCHR(mode)) return Type::character;
        if (S_ISBLK(mode)) return Type::block;
        if (S_ISSOCK(mode)) return Type::socket;
        if (S_ISLNK(mode)) return Type::symlink;
        return Type::unknown;
    };
    return inTheWayBecause(type());
}
#endif

SystemReason brokenLinkBecause(const std::error_code& error) {
    using Kind = SystemReason::Kind;
    if (error == std::errc::too_many_symbolic_link_levels) return {Kind::linkLoop, {}};
    if (error == std::errc::no_such_file_or_directory) return {Kind::danglingLink, {}};
    // Another reason the way along the links is closed (a folder on it that may not be read).
    return SystemReason::of(error);
}

bool replaceable(const QString& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status seen = fs::symlink_status(fs::path(path.toStdU16String()), ec);
    return !fs::exists(seen) || fs::is_regular_file(seen);
}

std::optional<SystemReason> notAPlainFile(const QString& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status seen = fs::status(fs::path(path.toStdU16String()), ec);
    if (ec || !fs::exists(seen) || fs::is_regular_file(seen)) return std::nullopt;
    return inTheWayBecause(seen.type());
}

Opened openPlainFile(const QString& path, QFile& file, SystemReason* why) {
#if defined(Q_OS_WIN)
    const QFileInfo info(path);
    if (!info.exists()) return Opened::absent;
    if (!info.isFile()) {
        *why = inTheWayBecause(info.isDir() ? std::filesystem::file_type::directory
                                            : std::filesystem::file_type::unknown);
        return Opened::notAFile;
    }
    file.setFileName(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return Opened::file;
    *why = SystemReason::of(file);
    return Opened::failed;
#else
    const QByteArray name = QFile::encodeName(path);
    // Looked at first: opening a device may do something of its own, and a pipe would wait.
    struct stat seen {};
    // Nothing there, as far as can be seen: also a link that leads to no file or round in a loop.
    if (::stat(name.constData(), &seen) != 0) return Opened::absent;
    if (!S_ISREG(seen.st_mode)) {
        *why = inTheWayBecauseOfMode(seen.st_mode);
        return Opened::notAFile;
    }
    // Something else may take the path between the look and the open: O_NONBLOCK keeps a pipe
    // from holding the open, and what was opened is looked at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Opened::absent;
        *why = SystemReason::of(std::error_code(errno, std::generic_category()));
        return Opened::failed;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        *why = inTheWayBecauseOfMode(opened.st_mode);
        ::close(fd);
        return Opened::notAFile;
    }
    if (file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return Opened::file;
    ::close(fd);
    *why = SystemReason::of(file);
    return Opened::failed;
#endif
}

namespace {
// Looks at the files in `folder` named after the file `storeName` that a killed write may have
// left; at the unmarked names of earlier versions too when `earlierNames`. The names are told
// with `prefix` before them.
void removeIn(const QDir& folder, const QString& storeName, bool earlierNames,
              const QString& prefix, Leftovers* out) {
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        const Name kind = nameKind(name, storeName);
        if (kind == Name::other) continue;
        if (!earlierNames && (kind == Name::earlier || kind == Name::earlierLock)) continue;
        bool removed = false;
        switch (kind) {
            case Name::other:
                break;
            case Name::marked:
            case Name::earlier:
                removed = isOwnTemporary(path, kind == Name::marked) && QFile::remove(path);
                break;
            case Name::markedCut:
                removed = isSavedBuildsText(path) && QFile::remove(path);
                break;
            case Name::markedLock:
            case Name::earlierLock:
                removed = prefslock::removeIfLeftBehind(path);
                break;
        }
        (removed ? out->removed : out->leftAlone).append(prefix + name);
    }
}
}  // namespace

Leftovers removeLeftovers(const QString& store) {
    const QFileInfo info(store);
    Leftovers out;
    removeIn(info.absoluteDir(), info.fileName(), true, QString(), &out);
    // A store that is a link is written beside the file it leads to, so a killed write left its
    // temporary file there. Earlier versions never wrote there: they replaced the link.
    const WriteTarget target = writeTarget(store);
    if (target.linked && !target.broken && !target.inTheWay) {
        const QFileInfo file(target.path);
        const QDir folder = file.absoluteDir();
        removeIn(folder, file.fileName(), false,
                 QDir::toNativeSeparators(folder.absolutePath()) + QDir::separator(), &out);
    }
    return out;
}

WriteTarget writeTarget(const QString& store) {
    namespace fs = std::filesystem;
    const fs::path path(store.toStdU16String());
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)))
        return {store, false, std::nullopt, notAPlainFile(store)};
    // Through every further link, to the file itself (relative links from their own folders).
    const fs::path file = fs::canonical(path, ec);
    if (ec) return {QString(), true, brokenLinkBecause(ec), std::nullopt};
    const QString target = QString::fromStdU16String(file.u16string());
    return {target, true, std::nullopt, notAPlainFile(target)};
}

StoreFile readStoreFile(const QString& path, std::span<const QLatin1String> kept) {
    StoreFile out;
    const auto failed = [&out](const QString& why) {
        out.error = why;
        out.bytes.clear();
        out.content = {};
        return out;
    };
    QFile file;
    SystemReason why;
    switch (openPlainFile(path, file, &why)) {
        case Opened::absent:
            // Also through a link that leads to no file.
            return out;
        case Opened::notAFile:
            out.exists = true;
            out.inTheWay = why;
            return failed(QStringLiteral("it is no plain file"));
        case Opened::failed:
            out.exists = true;
            return failed(why.logText());
        case Opened::file:
            out.exists = true;
            break;
    }
    const qint64 size = file.size();
    const QString tooLarge = QStringLiteral("it is larger than %1 MiB").arg(kIniSizeLimit >> 20);
    if (size > kIniSizeLimit) return failed(tooLarge);
    // Read in pieces through one that stays in place: fresh memory costs the most where it is
    // first touched, and the system's copy into it would touch it once more. Never more than the
    // cap: a file that grows while it is read is larger than any store.
    QByteArray piece(std::min<qint64>(size + 1, qint64(1) << 20), Qt::Uninitialized);
    enum class Read { whole, tooLarge, failed };
    const auto eachPiece = [&](const std::function<void(QByteArrayView)>& take) {
        for (qint64 total = 0;;) {
            const qint64 n = file.read(piece.data(), piece.size());
            if (n < 0) return Read::failed;
            if (n == 0) return Read::whole;
            if ((total += n) > kIniSizeLimit) return Read::tooLarge;
            take(QByteArrayView(piece.constData(), n));
        }
    };
    const auto readFailed = [&](Read read) {
        return failed(read == Read::tooLarge ? tooLarge : file.errorString());
    };
    // A file of far more lines than the program writes never reads whole: it is read piece by
    // piece and never held, and only what is taken from it stays.
    if (size > kIniOtherBytesLimit) {
        qint64 lines = 0;
        if (const Read read = eachPiece(
                [&lines](QByteArrayView p) { lines += std::count(p.begin(), p.end(), '\n'); });
            read != Read::whole)
            return readFailed(read);
        if (!file.seek(0)) return failed(file.errorString());
        if (lines > kIniLineLimit + 1) {
            IniReader reader(kept);
            if (const Read read = eachPiece([&reader](QByteArrayView p) { reader.add(p); });
                read != Read::whole)
                return readFailed(read);
            out.content = reader.finish();
            return out;
        }
    }
    // Any other is read whole, once: a long list of the program's (a saved-builds list from
    // elsewhere) is kept as this text, shared (see IniTextList).
    out.bytes.reserve(size);
    preferHugePages(out.bytes.data(), out.bytes.capacity());
    if (const Read read = eachPiece([&out](QByteArrayView p) { out.bytes.append(p); });
        read != Read::whole)
        return readFailed(read);
    IniReader reader(kept);
    reader.addShared(out.bytes);
    out.content = reader.finish();
    // One larger than any the program writes that does not read whole is not held: only what
    // was taken from it stays.
    if (!out.content.whole() && out.bytes.size() > kIniOtherBytesLimit) out.bytes.clear();
    return out;
}

bool holds(const QString& path, const QByteArray& bytes) {
    QFile file;
    SystemReason why;
    if (openPlainFile(path, file, &why) != Opened::file || file.size() != bytes.size())
        return false;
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
    return syncAndClose(fd);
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
    return syncAndClose(fd);
#endif
}

namespace {
// Puts what `fill` writes at `target` through a temporary file of the store: written, synced to
// the disk, and only then renamed over the target, and the folder synced.
std::optional<SystemReason> putThroughTemporary(
    const QString& store, const QString& target,
    const std::function<std::optional<SystemReason>(QFile&)>& fill) {
    QTemporaryFile file(temporaryTemplate(store));
    if (!file.open()) return SystemReason::of(file);
    std::optional<SystemReason> error = fill(file);
    if (!error && !file.flush()) error = SystemReason::of(file);
    if (error)
        return error->kind == SystemReason::Kind::none ? whyWrittenShort(file.fileName()) : *error;
    file.close();
    // On the disk before it takes the target's place: a power cut leaves the old file or the new
    // one, never an empty one.
    if ((error = syncFile(file.fileName()))) return error;
    if ((error = replaceFile(file.fileName(), target))) return error;
    file.setAutoRemove(false);
    return syncFolder(QFileInfo(target).absolutePath());
}
}  // namespace

std::optional<SystemReason> writeReplacing(const QString& store, const QString& target,
                                           const QByteArray& bytes) {
    return putThroughTemporary(store, target, [&bytes](QFile& file) -> std::optional<SystemReason> {
        if (file.write(bytes) != bytes.size()) return SystemReason::of(file);
        return std::nullopt;
    });
}

std::optional<SystemReason> keepAlsoAs(const QString& store, const QString& target) {
    if (!QFileInfo(store).isSymLink()) {
        std::error_code ec;
        std::filesystem::create_hard_link(std::filesystem::path(store.toStdU16String()),
                                          std::filesystem::path(target.toStdU16String()), ec);
        if (!ec) return syncFolder(QFileInfo(target).absolutePath());
    }
    QFile from;
    SystemReason why;
    if (openPlainFile(store, from, &why) != Opened::file) return why;
    return putThroughTemporary(store, target, [&from](QFile& file) -> std::optional<SystemReason> {
        QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = from.read(piece.data(), piece.size());
            if (n < 0) {
                const SystemReason reason = SystemReason::of(from);
                return reason.kind == SystemReason::Kind::none
                           ? SystemReason{SystemReason::Kind::other, from.errorString()}
                           : reason;
            }
            if (n == 0) return std::nullopt;
            if (file.write(piece.constData(), n) != n) return SystemReason::of(file);
        }
    });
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
