#include "utils/saved_builds.h"

#include <algorithm>
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "utils/delays.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/preferences_files.h"
#include "utils/store_turns.h"
#include "utils/translator.h"

namespace {
// The list as the file holds it: a long one is not made whole to tell its size.
IniTextList storedItems(const Preferences& store) {
    return store.storedTextList(prefkey::items).value_or(IniTextList{});
}

// Pieces of about this size are written at a time: a cut part of millions of entries is never
// one text.
constexpr qsizetype kPieceBytes = qsizetype(1) << 20;

// One entry as a line of the file that keeps what a cut takes out (see savedBuildsFileText),
// without its line end.
QByteArray savedBuildLine(const QString& entry) {
    const QByteArray bytes = entry.toUtf8();
    if (bytes.startsWith('"') || bytes.contains('\n') || bytes.contains('\r'))
        return QByteArray::fromStdString(Json(bytes.toStdString()).dump());
    return bytes;
}

std::optional<QString> readSavedBuildLine(QByteArrayView line) {
    if (!line.startsWith('"')) return QString::fromUtf8(line);
    const JsonParseResult parsed =
        parseOutsideJson(std::string_view(line.data(), std::size_t(line.size())));
    if (!parsed.ok() || !parsed.value.is_string()) return std::nullopt;
    return QString::fromStdString(parsed.value.get<std::string>());
}

// The lines of the entries [from, to) of `items`, given to `put` in pieces; false when one of
// them would not read back as its entry (a text that is no UTF-8 when written), or `put` stops.
bool putSavedBuildLines(const IniTextList& items, qsizetype from, qsizetype to,
                        const std::function<bool(QByteArrayView)>& put) {
    QByteArray piece;
    piece.reserve(kPieceBytes + 64 * 1024);
    const bool all = items.forEach(from, to, [&](const QString& entry) {
        const QByteArray line = savedBuildLine(entry);
        if (readSavedBuildLine(line) != entry) return false;
        piece += line;
        piece += '\n';
        if (piece.size() < kPieceBytes) return true;
        const bool taken = put(piece);
        piece.resize(0);
        return taken;
    });
    return all && (piece.isEmpty() || put(piece));
}

// Where the newest entries that a cut keeps begin: the cut takes out [1, this).
qsizetype newestKept(qsizetype size) {
    return std::max<qsizetype>(1, size - kSavedBuildsLimit);
}
}  // namespace

QStringList trimmedSavedBuilds(const IniTextList& items) {
    const qsizetype end = newestKept(items.size());
    QStringList kept = items.entries(0, 1);
    kept += items.entries(end, items.size());
    return kept;
}

IniTextList withSavedBuild(IniTextList items, const QString& record) {
    if (items.size() > kSavedBuildsLimit) items.removeAt(1);
    items.append(record);
    return items;
}

PreferencesWriteError saveBuildRecord(Preferences& store, const QString& record) {
    // The count, not the list: a list of a hundred builds is half a megabyte of log.
    return store.changeStoredTextList(prefkey::items, [&record](const IniTextList& items) {
        logger().info("saved builds: " + numtext::integer(items.size()) + " before this one");
        return std::optional(withSavedBuild(items, record));
    });
}

QByteArray savedBuildsFileText(const QStringList& entries) {
    QByteArray out;
    for (const QString& entry : entries) out += savedBuildLine(entry) + '\n';
    return out;
}

std::optional<QStringList> readSavedBuildsFileText(const QByteArray& text) {
    if (!text.isEmpty() && !text.endsWith('\n')) return std::nullopt;
    QStringList entries;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype end = text.indexOf('\n', at);
        const std::optional<QString> entry =
            readSavedBuildLine(QByteArrayView(text.constData() + at, end - at));
        if (!entry) return std::nullopt;
        entries << *entry;
        at = end + 1;
    }
    return entries;
}

std::function<QString()> SavedBuildsCut::message() const {
    if (stored == 0) return {};
    // A file that cannot be kept aside and so is never written has a notice of its own.
    if (writeError.step == PreferencesWriteError::Step::notKeptAside) return {};
    const QString count = QString::fromStdString(numtext::integer(cut > 0 ? cut : stored));
    const QString place = QDir::toNativeSeparators(keptAside.path);
    if (cut > 0 && keptAside.ok() && writeError.isEmpty())
        return [count, place] {
            return translate(
                       "Your saved builds list was too long: %1 builds, all but the first and the "
                       "100 newest, were moved to %2, one build a line, each ready for Paste "
                       "Build.")
                .arg(count, place);
        };
    if (cut > 0 && !keptAside.ok())
        return [count, place, failure = keptAside.failure, reason = keptAside.reason] {
            const QString why = failure == NewFileResult::Failure::readingBack
                                    ? translate("it did not read back as written")
                                    : reason.text();
            return errorText(
                translate("%1 saved builds, all but the first and the 100 newest, could not be "
                          "moved to %2 (%3), so your saved builds list is kept whole.")
                    .arg(count, place, why));
        };
    if (writeError.isEmpty()) return {};
    return [total = QString::fromStdString(numtext::integer(stored)), error = writeError] {
        return errorText(translate("Your saved builds list of %1 builds could not be cut to the "
                                   "first and the 100 newest, so it is kept whole: %2")
                             .arg(total, error.text()));
    };
}

bool savedBuildsWantCut(const Preferences& store) {
    return storedItems(store).size() > kSavedBuildsLimit + 1;
}

SavedBuildsCut trimStoredSavedBuilds(Preferences& store, const QDateTime& now) {
    SavedBuildsCut result;
    const qsizetype before = storedItems(store).size();
    if (before <= kSavedBuildsLimit + 1) return result;
    result.stored = int(before);
    const QString base = prefsfiles::savedBuildsBase(store.filePath());
    result.writeError = store.changeStoredTextList(
        prefkey::items, [&](const IniTextList& items) -> std::optional<QStringList> {
            result.stored = int(items.size());
            if (items.size() <= kSavedBuildsLimit + 1) {
                result.stored = 0;  // cut meanwhile by another instance
                return std::nullopt;
            }
            // The cut takes the entries [1, end). What the file holds must give every one of
            // them back before any leaves the list; the list may be millions of entries long,
            // so the file is made, and read back, piece by piece.
            const qsizetype end = newestKept(items.size());
            result.cut = int(end - 1);
            result.keptAside = writeNewFile(
                base, now, [&items, end](const std::function<bool(QByteArrayView)>& put) {
                    return putSavedBuildLines(items, 1, end, put);
                });
            const std::string count = numtext::integer(result.cut);
            const QString place = QDir::toNativeSeparators(result.keptAside.path);
            if (!result.keptAside.ok()) {
                logger().error("saved builds: " + count + " entries beyond the oldest and the " +
                               numtext::integer(kSavedBuildsLimit) +
                               " newest could not be kept in " + place.toStdString() + " (" +
                               (result.keptAside.failure == NewFileResult::Failure::readingBack
                                    ? std::string("it did not read back as written")
                                    : result.keptAside.reason.logText().toStdString()) +
                               "); the list is not cut");
                return std::nullopt;
            }
            logger().info("saved builds: " + numtext::integer(items.size()) + " entries; " + count +
                          " beyond the oldest and the " + numtext::integer(kSavedBuildsLimit) +
                          " newest are kept in " + place.toStdString());
            return trimmedSavedBuilds(items);
        });
    if (!result.writeError.isEmpty() && result.cut > 0 && result.keptAside.ok()) {
        // The list is whole: the copy of its cut part, made by this write a moment ago, would
        // only be one more file to wonder about.
        QFile::remove(result.keptAside.path);
        logger().error("saved builds: the list could not be cut; " +
                       QDir::toNativeSeparators(result.keptAside.path).toStdString() +
                       " is removed again");
        result.cut = 0;
    }
    return result;
}

QThread* trimStoredSavedBuildsApart(const QString& storePath, QObject* context,
                                    std::function<void(const SavedBuildsCut&)> done,
                                    const QDateTime& now) {
    auto result = std::make_shared<SavedBuildsCut>();
    // Off the window's thread it can wait for another instance's cut of the same list, and
    // then finds it cut already. The wait is one in all: an instance that keeps the lock (stopped,
    // hung) holds up the opening and then the write, and the player waits for the cut's word.
    const std::chrono::milliseconds lockWait(delays().cutLockWaitMs);
    QThread* thread = QThread::create([storePath, now, result, lockWait] {
        QElapsedTimer opening;
        opening.start();
        Preferences store(storePath, lockWait);
        const std::chrono::milliseconds waited(opening.elapsed());
        store.setLockWait(std::max(lockWait - waited, std::chrono::milliseconds(0)));
        *result = trimStoredSavedBuilds(store, now);
    });
    thread->setParent(context);
    // The window's own writes wait for it rather than for its lock, and land before `done`.
    storeturns::writingApart(thread);
    QObject::connect(thread, &QThread::finished, context, [thread, result, done = std::move(done)] {
        thread->deleteLater();
        done(*result);
    });
    thread->start();
    return thread;
}

namespace {
std::vector<SavedBuild> readSavedBuildsOf(const IniTextList& items) {
    std::vector<SavedBuild> out;
    const int size = int(items.size());
    const int firstNewest = int(newestKept(size));
    out.reserve(std::size_t(std::min(size, kSavedBuildsLimit + 1)));
    int i = 0;
    const auto read = [&out, &i](const QString& text) {
        const std::string entry = text.toStdString();
        const std::string number = numtext::integer(i);
        logger().info("saved build #" + number + ": " + clipForLog(entry, 300));
        try {
            out.push_back({i, SBuild::initItem(entry)});
        } catch (const CommunityReadError& e) {
            logger().error("saved build #" + number +
                           " is not readable and is not shown: " + e.what());
        }
        ++i;
        return true;
    };
    items.forEach(0, 1, read);
    i = firstNewest;
    items.forEach(firstNewest, size, read);
    return out;
}
}  // namespace

std::vector<SavedBuild> readSavedBuilds(const QStringList& items) {
    return readSavedBuildsOf(items);
}

std::vector<SavedBuild> readSavedBuilds(const Preferences& store) {
    return readSavedBuildsOf(storedItems(store));
}

std::vector<SavedBuild> shownSavedBuilds(const std::vector<SavedBuild>& builds,
                                         std::string_view filter) {
    std::vector<SavedBuild> out;
    for (auto it = builds.rbegin(); it != builds.rend(); ++it)
        if (savedCardShown(it->build, filter)) out.push_back(*it);
    return out;
}

SavedBuildRemoval withoutSavedBuild(IniTextList items, int index, const QString& entry) {
    if (index < 0 || index >= items.size() || items.entries(index, index + 1).front() != entry)
        return {std::move(items), false};
    items.removeAt(index);
    return {std::move(items), true};
}

bool deleteSavedBuild(Preferences& store, int index, const QString& entry,
                      PreferencesWriteError* writeError) {
    // Decided on the list as the file holds it at the write: another instance may have saved or
    // deleted since the card was shown.
    bool removed = false;
    const PreferencesWriteError error = store.changeStoredTextList(
        prefkey::items, [&](const IniTextList& items) -> std::optional<IniTextList> {
            SavedBuildRemoval removal = withoutSavedBuild(items, index, entry);
            removed = removal.removed;
            if (!removed) return std::nullopt;
            return std::move(removal.items);
        });
    if (writeError) *writeError = error;
    if (error.isEmpty() && !removed)
        logger().info("saved build #" + numtext::integer(index) +
                      " changed since its card was shown; nothing deleted");
    return error.isEmpty() && removed;
}
