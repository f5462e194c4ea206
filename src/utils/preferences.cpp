#include "utils/preferences.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "utils/ini_reader.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences_files.h"
#include "utils/preferences_lock.h"

namespace files = prefsfiles;

namespace {

// Another instance holds the lock only while it writes: milliseconds, a little more when its disk
// is slow to sync. The lock of a process that ended is free at once, and what can never be taken
// is not waited for (prefslock::Lock).
constexpr std::chrono::milliseconds kLockWait{1000};
// After a write found the lock held that long, the next ones wait only this much until one gets
// it: an instance that keeps the lock (stopped, hung) must not stall every autosave of this one.
constexpr std::chrono::milliseconds kLockWaitAfterBusy{100};
// Lines of a damaged file logged one by one; the rest as a count.
constexpr std::size_t kProblemsLogged = 20;

// The store is always an INI file, also on systems whose native store is a registry: a saved
// build list can run to hundreds of kilobytes, and the same format everywhere keeps lists of
// texts behaving alike. It stands where QSettings puts a user's INI file.
QString userFilePath() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Worked out as QSettings does, without it: QSettings opens the file as it is made, and an
    // open of a pipe there would wait for a writer for good.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/Vexmora/vexmora.ini");
#else
    // Only the path is wanted here: a format that reads nothing.
    static const QSettings::Format pathOnly = QSettings::registerFormat(
        QStringLiteral("ini"), [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return true; });
    return QSettings(pathOnly, QSettings::UserScope, QStringLiteral("Vexmora"),
                     QStringLiteral("vexmora"))
        .fileName();
#endif
}

// A stored value as a list of texts: the INI format writes a one-entry list like a plain text
// and an empty list as "@Invalid()".
QStringList asTextList(const QVariant& v) {
    return iniTextList(v).toList();
}

bool sameValue(const QVariant& a, const QVariant& b) {
    return iniTextList(a) == iniTextList(b);
}

// What QSettings is given to write: a long list read as text, as the list it is.
QVariant writable(const QVariant& v) {
    if (v.typeId() == qMetaTypeId<IniTextList>()) return QVariant(asTextList(v));
    return v;
}

// A long list read as text, of a key of the general section that QSettings writes as it is (the
// program's own keys are): its text, as read, is written back rather than its entries. One that
// held entries of another kind is written as its entries, without them.
bool keptAsText(const QString& key, const QVariant& v) {
    if (v.typeId() != qMetaTypeId<IniTextList>()) return false;
    const IniTextList list = v.value<IniTextList>();
    if (!list.isText() || list.othersLeftOut() || key.isEmpty()) return false;
    return std::all_of(key.begin(), key.end(),
                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; });
}

// Puts the lists' lines first in the general section of what QSettings wrote, where the reader
// and QSettings alike take them.
bool addListsAsText(const QString& path,
                    const std::vector<std::pair<QString, IniTextList>>& lists) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray rest = file.readAll();
    constexpr QByteArrayView kGeneral("[General]\n");
    if (rest.startsWith(kGeneral)) rest.remove(0, kGeneral.size());
    const auto put = [&file](QByteArrayView bytes) {
        return file.write(bytes.data(), bytes.size()) == bytes.size();
    };
    if (!file.seek(0) || !file.resize(0) || !put(kGeneral)) return false;
    for (const auto& [key, list] : lists)
        if (!put(key.toLatin1() + '=') || !put(list.valueText()) || !put("\n")) return false;
    return put(rest) && file.flush();
}

bool sameValues(const std::map<QString, QVariant>& a, const std::map<QString, QVariant>& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || !sameValue(x->second, y->second)) return false;
    return true;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

using Step = PreferencesWriteError::Step;

// Removes a file left behind by a failed write.
struct Leftover {
    QString path;
    ~Leftover() {
        if (!path.isEmpty()) QFile::remove(path);
    }
};

}  // namespace

Preferences::Preferences() : path_(userFilePath()) {
    load();
}

Preferences::Preferences(const QString& filePath) : path_(filePath) {
    load();
}

Preferences::Preferences(const QString& filePath, std::chrono::milliseconds lockWait)
    : path_(filePath), lockWait_(lockWait) {
    load();
}

Preferences::~Preferences() = default;

void Preferences::adopt(Values values, QByteArray bytes) {
    values_ = std::move(values);
    bytes_ = std::move(bytes);
    existed_ = QFileInfo::exists(path_);
}

void Preferences::load() {
    const QFileInfo info(path_);
    prefslock::Lock lock(path_);
    bool locked = false;
    if (info.absoluteDir().exists()) {
        const WriteError error = lock.take(lockWait_.value_or(kLockWait));
        locked = error.isEmpty();
        lockContended_ = error.step == Step::busy;
        // Another instance writing is no fault: the store is read as that one left it so far.
        if (lockContended_)
            logger().info("preferences: " + error.logText() +
                          "; leftovers of earlier writes are looked at by a later start");
        else if (!locked)
            logger().error("preferences: " + error.logText() +
                           "; leftovers of earlier writes stay");
    }
    if (locked) {
        const files::Leftovers leftovers = files::removeLeftovers(path_);
        for (const QString& name : leftovers.removed)
            logger().info("preferences: removed " + name + ", left by a write that did not finish");
        for (const QString& name : leftovers.leftAlone)
            logger().info("preferences: left " + name +
                          " alone: it is named like a leftover of a write, but nothing shows "
                          "that this program made it");
    }

    // A link that leads to no file is in the way like a pipe: nothing is written through it (a
    // file made where it leads would be one the player never chose), and the backup stands in.
    if (const files::WriteTarget target = files::writeTarget(path_); target.broken)
        return loadInTheWay(*target.broken);
    const files::StoreFile disk = files::readStoreFile(path_, kPreferenceKeys);
    if (!disk.exists) return loadMissing(locked);
    if (disk.inTheWay) return loadInTheWay(*disk.inTheWay);
    IniContent read = disk.content;
    if (!disk.error.isEmpty()) read.unreadable = disk.error;

    if (read.whole()) {
        adopt(read.values, disk.bytes);
        // The backup follows every file that reads whole, and nothing else.
        const QString backup = files::backupPath(path_);
        if (locked && !files::replaceable(backup)) {
            logger().error("preferences: no backup in " + native(backup) +
                           ": something that is no plain file of this program is there, and it "
                           "stays");
        } else if (locked && !files::holds(backup, disk.bytes)) {
            const std::optional<SystemReason> error =
                files::writeReplacing(path_, backup, disk.bytes);
            if (error)
                logger().error("preferences: no backup in " + native(backup) + ": " +
                               error->logText());
        }
        return;
    }

    // What the backup holds stands in for what could not be read.
    Values values = read.values;
    const files::StoreFile backup = files::readStoreFile(files::backupPath(path_), kPreferenceKeys);
    const bool useBackup = backup.exists && backup.error.isEmpty() && backup.content.whole();
    const bool readable = disk.error.isEmpty();
    if (!locked && readable && disk.bytes.isEmpty()) {
        // Too large to be held, and another instance may replace it while it is copied: kept
        // aside by the first write that holds the lock. Meanwhile this store holds what could be
        // read.
        if (useBackup) takeFromBackup(read, &values, backup.content.values);
        adopt(values, {});
        return;
    }
    const bool kept =
        keepAside(readable ? &disk.bytes : nullptr, locked, read, &values,
                  useBackup ? &backup.content.values : nullptr, files::backupPath(path_));
    adopt(values, disk.bytes);
    if (!kept || !locked) return;
    // Its place takes what was read, so no instance reads the damage again.
    QByteArray written;
    const WriteError error = commit(values, &written);
    if (error.isEmpty())
        adopt(values, written);
    else
        logWriteError(error);
}

void Preferences::loadInTheWay(const SystemReason& why) {
    PreferencesNotice notice;
    notice.inTheWay = {Step::inTheWay, native(path_), why};
    Values values;
    const QString backup = files::backupPath(path_);
    const files::StoreFile copy = files::readStoreFile(backup, kPreferenceKeys);
    if (copy.exists && copy.error.isEmpty() && copy.content.whole()) {
        values = copy.content.values;
        notice.restoredFrom = backup;
    }
    logger().error("preferences: " + notice.inTheWay.logText() +
                   (notice.restoredFrom.isEmpty()
                        ? QString()
                        : "; what it would hold is taken from " + native(backup)));
    notice_ = std::move(notice);
    adopt(std::move(values), {});
}

void Preferences::loadMissing(bool locked) {
    // No file, but the last copy that read whole: the file was removed or moved away between two
    // runs (the player moved away what stood in its place, as they were asked to). Opening as on
    // a very first start would lose every saved build, and the next start would copy that empty
    // store over the backup too.
    const QString backup = files::backupPath(path_);
    const files::StoreFile copy = files::readStoreFile(backup, kPreferenceKeys);
    if (!copy.exists || !copy.error.isEmpty() || !copy.content.whole() ||
        copy.content.values.empty())
        return adopt({}, {});
    logger().error("preferences: " + native(path_) + " is missing; what it held is taken from " +
                   native(backup) + ", the last copy that read whole");
    PreferencesNotice notice;
    notice.missing = native(path_);
    notice.restoredFrom = backup;
    notice_ = std::move(notice);
    Values values = copy.content.values;
    adopt(values, {});
    // Without the lock another instance may be writing it right now: the next write that holds
    // the lock writes it back.
    if (!locked) return;
    QByteArray written;
    const WriteError error = commit(values, &written);
    if (error.isEmpty())
        adopt(std::move(values), std::move(written));
    else
        logWriteError(error);
}

bool Preferences::takeFromBackup(const IniContent& read, Values* values, const Values& fallback) {
    bool used = false;
    for (const auto& [key, value] : fallback) {
        if (values->count(key) || !(read.values.empty() || read.unread.contains(key))) continue;
        (*values)[key] = value;
        used = true;
    }
    return used;
}

bool Preferences::keepAside(const QByteArray* bytes, bool locked, const IniContent& read,
                            Values* values, const Values* fallback, const QString& fallbackName) {
    PreferencesNotice notice;
    notice.fault = faultOf(read);
    notice.unreadKeys = read.unreadKeys();
    notice.nothingRead = read.values.empty();
    for (std::size_t i = 0; i < read.problems.size() && i < kProblemsLogged; ++i) {
        const IniProblem& p = read.problems[i];
        logger().error(QStringLiteral("preferences: line %1 of %2 left out: %3")
                           .arg(p.line)
                           .arg(native(path_), p.why));
    }
    if (read.problemLines > kProblemsLogged)
        logger().error("preferences: " + std::to_string(read.problemLines - kProblemsLogged) +
                       " more lines left out");
    if (fallback && takeFromBackup(read, values, *fallback)) notice.restoredFrom = fallbackName;

    // Under the lock the file is what was read: it is kept under the new name as it is. Without
    // it, the bytes read are copied (another instance may replace the file meanwhile). A file
    // whose bytes cannot be read is moved; not a link, though, which would then be replaced by a
    // plain file: the file it leads to is kept like a file read under the lock.
    const QString copy = files::keptAsidePath(path_, QDateTime::currentDateTime());
    std::optional<SystemReason> error;
    if (!bytes && !files::writeTarget(path_).linked)
        error = files::replaceFile(path_, copy);
    else if (locked || !bytes)
        error = files::keepAlsoAs(path_, copy);
    else
        error = files::writeReplacing(path_, copy, *bytes);
    if (error) {
        refused_ = {Step::notKeptAside, native(path_), *error};
        logger().error(QStringLiteral("preferences: the preferences file %1 did not read whole "
                                      "(%2) and cannot be kept aside (%3), so it is not replaced")
                           .arg(native(path_), notice.fault.text(), error->logText()));
        notice.keepError = refused_;
        notice_ = notice;
        return false;
    }
    logger().error("preferences: " + native(path_) + " did not read whole (" + notice.fault.text() +
                   "); it is kept as " + native(copy) +
                   (notice.restoredFrom.isEmpty() ? QString()
                                                  : "; what could not be read was taken from " +
                                                        native(notice.restoredFrom)));
    notice.keptAs = copy;
    notice_ = notice;
    keptAs_ = copy;
    return true;
}

void Preferences::refresh() const {
    // The bytes, not the time stamp: two writes within one tick of the clock leave the same
    // time, and a build saved by another instance must not go unseen. A file of the program's is
    // small; a large one that does not read whole is not held, and read again.
    if (files::holds(path_, bytes_)) return;
    if (!damaged_.isEmpty() && files::holds(path_, damaged_)) return;
    files::StoreFile disk = files::readStoreFile(path_, kPreferenceKeys);
    // A file that went away keeps what was read; the next write starts it again.
    if (!disk.exists || !disk.error.isEmpty()) return;
    if (!disk.content.whole()) {
        // Kept aside by the next write, which can say so.
        damaged_ = std::move(disk.bytes);
        return;
    }
    values_ = std::move(disk.content.values);
    bytes_ = std::move(disk.bytes);
}

bool Preferences::contains(const QString& key) const {
    refresh();
    return values_.count(key) > 0;
}

Preferences::WriteError Preferences::remove(const QString& key) {
    return write(key, [](const QVariant*) { return Edit{Edit::erase, {}}; });
}

std::optional<QString> Preferences::text(const QString& key) const {
    refresh();
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const QVariant& v = it->second;
    // A text that looks like a list in the file would come back as one; join it back.
    if (v.typeId() == QMetaType::QStringList || v.typeId() == qMetaTypeId<IniTextList>())
        return asTextList(v).join(QStringLiteral(", "));
    return v.toString();
}

Preferences::WriteError Preferences::setValue(const QString& key, const QVariant& value) {
    // Never skipped from what this instance last read or wrote: another one may have written
    // since. Under the lock, a file that already holds the value is left as it is (the autosave
    // of an unchanged build costs a lock and a comparison of the file with what was last read).
    return write(key, [value](const QVariant*) { return Edit{Edit::set, value}; });
}

Preferences::WriteError Preferences::setText(const QString& key, const QString& value) {
    return setValue(key, QVariant(value));
}

std::optional<int> Preferences::integer(const QString& key) const {
    const std::optional<QString> t = text(key);
    if (!t) return std::nullopt;
    bool ok = false;
    const int v = t->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

Preferences::WriteError Preferences::setInteger(const QString& key, int value) {
    return setValue(key, QVariant(QString::number(value)));
}

std::optional<QStringList> Preferences::textList(const QString& key) const {
    refresh();
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return asTextList(it->second);
}

Preferences::WriteError Preferences::setTextList(const QString& key, const QStringList& value) {
    return setValue(key, QVariant(value));
}

std::optional<IniTextList> Preferences::storedTextList(const QString& key) const {
    refresh();
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return iniTextList(it->second);
}

Preferences::WriteError Preferences::changeStoredTextList(const QString& key,
                                                          const StoredListChange& change) {
    return write(key, [&change](const QVariant* stored) {
        std::optional<IniTextList> next = change(stored ? iniTextList(*stored) : IniTextList());
        if (!next) return Edit{};
        return Edit{Edit::set, next->isText() ? QVariant::fromValue(std::move(*next))
                                              : QVariant(next->toList())};
    });
}

std::optional<PreferencesNotice> Preferences::takeNotice() {
    return std::exchange(notice_, std::nullopt);
}

QString Preferences::filePath() const {
    return path_;
}

QString Preferences::backupPath() const {
    return files::backupPath(path_);
}

void Preferences::setLockWait(std::chrono::milliseconds wait) {
    lockWait_ = wait;
}

void Preferences::setWriteHookForTesting(WriteHook hook) {
    hook_ = std::move(hook);
}

void Preferences::logWriteError(const WriteError& error) {
    // A write that keeps failing the same way (the autosave every few seconds) is logged once.
    if (error == loggedError_) return;
    logger().error("preferences not saved: " + error.logText().toStdString());
    loggedError_ = error;
}

Preferences::WriteError Preferences::write(const QString& key, const Change& change) {
    const WriteError error = writeLocked(key, change);
    if (error.isEmpty())
        loggedError_ = {};
    else
        logWriteError(error);
    return error;
}

Preferences::WriteError Preferences::writeLocked(const QString& key, const Change& change) {
    if (!refused_.isEmpty()) return refused_;
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), ec);
        if (ec || !QFileInfo(folder).isDir())
            return {Step::creatingFolder, native(folder), SystemReason::of(ec)};
    }
    prefslock::Lock lock(path_);
    // Only the default wait is shortened after a busy one: a store given its own wait (the
    // start's cut, on a thread of its own) waits it in full, or it would give up on another
    // instance's cut of the same list after a tenth of a second.
    const std::chrono::milliseconds wait =
        lockWait_ ? *lockWait_ : lockContended_ ? kLockWaitAfterBusy : kLockWait;
    const WriteError locking = lock.take(wait);
    lockContended_ = locking.step == Step::busy;
    if (!locking.isEmpty()) return locking;

    // What the file holds now: another instance may have written since this one last looked.
    // A file this store kept aside (under a second name) and could not replace yet need not be
    // read again either: what was read of it is here.
    std::error_code ec;
    const bool keptAlready =
        !keptAs_.isEmpty() &&
        std::filesystem::equivalent(std::filesystem::path(path_.toStdU16String()),
                                    std::filesystem::path(keptAs_.toStdU16String()), ec);
    const bool unchangedFile = keptAlready || (existed_ && files::holds(path_, bytes_));
    files::StoreFile disk;
    if (unchangedFile) {
        disk.exists = true;
        disk.bytes = bytes_;
    } else {
        disk = files::readStoreFile(path_, kPreferenceKeys);
    }
    Values base;
    bool whole = !keptAlready;
    if (!disk.exists) {
        // What this store holds is all there is: what the file held when last read (it was
        // removed or moved away since), what a damaged file, moved aside, left readable, or the
        // backup standing in for a file that was missing or for something in the way that is
        // gone now. All of it is written with the change: a store that started again empty
        // would drop every saved build, and the next start would copy it over the backup.
        base = values_;
    } else if (unchangedFile) {
        base = values_;
    } else if (disk.inTheWay) {
        // Left as it is: a pipe stays a pipe, and a link to a device is never followed to it.
        return {Step::inTheWay, native(path_), *disk.inTheWay};
    } else {
        IniContent read = std::move(disk.content);
        if (!disk.error.isEmpty()) read.unreadable = disk.error;
        base = read.values;
        whole = read.whole();
        if (!whole && !keepAside(disk.error.isEmpty() ? &disk.bytes : nullptr, true, read, &base,
                                 &values_, QString()))
            return refused_;
    }

    const auto it = base.find(key);
    const Edit edit = change(it == base.end() ? nullptr : &it->second);
    const bool unchanged =
        edit.kind == Edit::keep || (edit.kind == Edit::erase && it == base.end()) ||
        (edit.kind == Edit::set && it != base.end() && sameValue(it->second, edit.value));
    // A file kept aside is replaced by what was read of it, changed or not; what stands in for a
    // file that is not there is written whether the change changes it or not.
    if (unchanged && whole && (disk.exists || base.empty())) {
        adopt(std::move(base), disk.bytes);
        return {};
    }
    Values next = base;
    if (edit.kind == Edit::set)
        next[key] = edit.value;
    else if (edit.kind == Edit::erase)
        next.erase(key);
    QByteArray written;
    Values readBack;
    const WriteError error = commit(next, &written, &readBack);
    if (!error.isEmpty()) {
        adopt(std::move(base), disk.bytes);
        return error;
    }
    adopt(std::move(readBack), std::move(written));
    return {};
}

Preferences::WriteError Preferences::commit(const Values& values, QByteArray* written,
                                            Values* readBack) {
    // A store that is a link stays one: the file it leads to is replaced, from beside it.
    const files::WriteTarget target = files::writeTarget(path_);
    if (target.broken) return {Step::inTheWay, native(path_), *target.broken};
    if (target.inTheWay) return {Step::inTheWay, native(path_), *target.inTheWay};
    const QString folder = QFileInfo(target.path).absolutePath();
    Leftover temporary;
    {
        QTemporaryFile file(files::temporaryTemplate(target.path));
        file.setAutoRemove(false);
        if (!file.open()) return {Step::folderNotWritable, native(folder), SystemReason::of(file)};
        temporary.path = file.fileName();
    }
    // A long list read as text goes back as that text: made whole, millions of entries would
    // take gigabytes as strings.
    std::vector<std::pair<QString, IniTextList>> asText;
    {
        QSettings out(temporary.path, QSettings::IniFormat);
        // The temporary file is this write's own: it replaces the store only once checked.
        out.setAtomicSyncRequired(false);
        for (const auto& [key, v] : values) {
            if (keptAsText(key, v)) {
                asText.emplace_back(key, iniTextList(v));
                continue;
            }
            out.setValue(key, writable(v));
        }
        out.sync();
        if (out.status() != QSettings::NoError)
            return {Step::writing, native(path_), files::whyWrittenShort(temporary.path)};
    }
    if (!asText.empty() && !addListsAsText(temporary.path, asText))
        return {Step::writing, native(path_), files::whyWrittenShort(temporary.path)};
    if (hook_) hook_(temporary.path);

    // Read back by the reader that loads the store, and compared, before anything is replaced.
    const files::StoreFile back = files::readStoreFile(temporary.path, kPreferenceKeys);
    if (!back.exists || !back.error.isEmpty() || !back.content.whole() ||
        !sameValues(back.content.values, values))
        return {Step::readingBack, native(path_), files::whyWrittenShort(temporary.path)};

    // On the disk before it takes the store's place: a power cut leaves the old file or the new
    // one, never an empty one.
    if (const std::optional<SystemReason> error = files::syncFile(temporary.path))
        return {Step::syncing, native(path_), *error};
    if (const std::optional<SystemReason> error = files::replaceFile(temporary.path, target.path))
        return {Step::replacing, native(path_), *error};
    temporary.path.clear();
    // The new name too; until then a power cut may bring back the old file.
    if (const std::optional<SystemReason> error = files::syncFolder(folder))
        return {Step::syncing, native(path_), *error};
    *written = back.bytes;
    if (readBack) *readBack = back.content.values;
    return {};
}

namespace {
std::unique_ptr<Preferences>& storeSlot() {
    static std::unique_ptr<Preferences> store;
    return store;
}
}  // namespace

Preferences& preferences() {
    auto& s = storeSlot();
    if (!s) s = std::make_unique<Preferences>();
    return *s;
}

void installPreferences(std::unique_ptr<Preferences> store) { storeSlot() = std::move(store); }
