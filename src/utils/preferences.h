#pragma once
// The user's preference store: texts, integers and lists of texts by key, in an INI file.
//
// Other instances of the program may share the file. Every change is made under a lock file:
// the file is read again, the change is decided from what it holds (a file that already holds
// the value is left as it is), only the changed key is changed, and the whole is written to a
// temporary file beside it, read back and compared, synced to the disk, and only then put in its
// place. So one instance never removes what another one saved, nor takes a value for written
// that another one has since replaced, and a write that fails anywhere on the way leaves the
// file as it was and says why. A file that is a symbolic link stays one: the file it leads to is
// written (the temporary file beside that one); one that leads to no file is in the way (below).
//
// Something at the file's path that is no plain file (a pipe, a device, a folder, also through a
// link, or a link that leads to no file) is never opened in a way that waits, nor read, moved,
// replaced or written through: the player is told once (takeNotice), each write says the same,
// and the backup stands in for what could not be read. Once it is gone, the next write writes
// what the backup held with its change. A file that is missing at the start (moved away between
// two runs) is taken from the backup too, written back, and the player told once; one that goes
// while the store is open is written again whole, with the change, by the next write.
//
// A file that does not read whole (a line no write could store again, text that is not UTF-8,
// binary garbage, far more keys or lines than the program writes) is kept aside under a new name
// beside it before anything replaces it, what could not be read is taken from the backup of the
// last file that read whole, and the player is told once (takeNotice). Leftovers of a write that
// was killed are removed when a store opens, when the program can tell them for its own: under
// the program's own mark, or empty.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "utils/ini_reader.h"
#include "utils/preferences_error.h"

// What the player is told once: a file that did not read whole was kept aside.
struct PreferencesNotice {
    QString keptAs;          // the copy of that file beside it
    IniFault fault;          // what could not be read
    QStringList unreadKeys;  // keys whose stored value was not read whole
    bool nothingRead = false;
    QString restoredFrom;  // the backup that stood in for what could not be read; "" if none
    // Set when the file could not be kept aside (nor read): it is then never written in this
    // run, every write fails with this error, and keptAs is empty.
    PreferencesWriteError keepError;
    // Set when something that is no plain file stands at the file's path (a pipe, a device, a
    // folder, a link that leads to no file): it was not read, and every write fails with this
    // error while it is there. Only restoredFrom is set besides.
    PreferencesWriteError inTheWay;
    // The file's path, when no file was there but a backup that read whole: the backup
    // (restoredFrom) stood in, and was written back as the file where it could be.
    QString missing;
};

class Preferences {
public:
    // The user's own store: an INI file in the user's configuration folder.
    Preferences();
    // A store in the given file (tests use a temporary one).
    explicit Preferences(const QString& filePath);
    // One whose opening and writes wait up to `lockWait` for another writer's lock, every time:
    // for a store on a thread of its own, which can afford to wait for another instance's long
    // write (see setLockWait).
    Preferences(const QString& filePath, std::chrono::milliseconds lockWait);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // What a write reports: empty when the file now holds the change, otherwise why it does not
    // (also logged, once for a failure that repeats itself).
    using WriteError = PreferencesWriteError;

    // Reads give what the file holds, read again when another instance has replaced it.
    bool contains(const QString& key) const;
    WriteError remove(const QString& key);

    std::optional<QString> text(const QString& key) const;
    WriteError setText(const QString& key, const QString& value);

    // Absent, or stored as something that is not a whole number: nullopt.
    std::optional<int> integer(const QString& key) const;
    WriteError setInteger(const QString& key, int value);

    std::optional<QStringList> textList(const QString& key) const;
    WriteError setTextList(const QString& key, const QStringList& value);
    // The same list as the file holds it: a long one is read entry by entry when asked, so its
    // size and a few of its entries cost no string for each of the others.
    std::optional<IniTextList> storedTextList(const QString& key) const;

    // Changes a list from what the file holds at the moment of the write (an absent list is
    // empty), given as the file holds it (see storedTextList): `change` returns the new list, or
    // nullopt to leave it as it is. Saving and deleting saved builds go through here, so a build
    // another instance saved a moment ago is part of the list they change. A long list changed
    // on its text (IniTextList::append, removeAt) is written as that text: a save to a list of
    // millions of entries makes no string of the others.
    using StoredListChange = std::function<std::optional<IniTextList>(const IniTextList& stored)>;
    WriteError changeStoredTextList(const QString& key, const StoredListChange& change);

    // The notice of a file kept aside, once; nullopt when there is none (or it was taken).
    std::optional<PreferencesNotice> takeNotice();

    QString filePath() const;
    // The copy of the last file that read whole, beside it.
    QString backupPath() const;

    // How long a write waits for another writer's lock before it fails as `busy`. By default a
    // second, and once a write found the lock held that long, a tenth of one until a write gets
    // it: the window's writes must not stall behind an instance that keeps the lock. A wait set
    // here is waited in full every time.
    void setLockWait(std::chrono::milliseconds wait);

    // Tests break a write on purpose: the hook runs after the temporary file is written and
    // before it is checked, and may damage or remove it.
    using WriteHook = std::function<void(const QString& temporaryPath)>;
    void setWriteHookForTesting(WriteHook hook);

  private:
    using Values = std::map<QString, QVariant>;
    // What a write does to its key, decided from the value the file holds at that moment.
    struct Edit {
        enum Kind { keep, set, erase } kind = keep;
        QVariant value;
    };
    using Change = std::function<Edit(const QVariant* stored)>;
    WriteError setValue(const QString& key, const QVariant& value);
    WriteError write(const QString& key, const Change& change);
    WriteError writeLocked(const QString& key, const Change& change);
    // Writes `values` in place of the file; `written` gets the bytes it now holds, and
    // `readBack` what was read back from them (equal to `values`, a long list sharing those
    // bytes rather than held a second time).
    WriteError commit(const Values& values, QByteArray* written, Values* readBack = nullptr);
    void load();
    // Opening over something that is no plain file at the file's path.
    void loadInTheWay(const SystemReason& why);
    // Opening where no file is: `locked`, whether this instance holds the store's lock.
    void loadMissing(bool locked);
    void adopt(Values values, QByteArray bytes);
    // Keeps the file that did not read whole aside, and takes what could not be read from
    // `fallback`. False when it could not be kept aside; nothing is written to it then.
    // `bytes`: what was read of the file (nullptr when it could not be read: the file itself is
    // moved aside); `locked`: whether this instance holds the store's lock.
    bool keepAside(const QByteArray* bytes, bool locked, const IniContent& read, Values* values,
                   const Values* fallback, const QString& fallbackName);
    // Takes from `fallback` what `read` could not read into `values`; whether it took anything.
    static bool takeFromBackup(const IniContent& read, Values* values, const Values& fallback);
    void refresh() const;
    void logWriteError(const WriteError& error);

    QString path_;
    // What the file held when last read or written, and those bytes: a write whose file still
    // holds them need not read it again.
    mutable Values values_;
    mutable QByteArray bytes_;
    bool existed_ = false;        // whether the file was there then
    mutable QByteArray damaged_;  // a file found damaged by a read, left to the next write
    WriteError refused_;  // why nothing may be written to the file in this run; empty if it may
    std::optional<PreferencesNotice> notice_;
    WriteError loggedError_;  // the last write failure logged, until a write succeeds
    bool lockContended_ = false;  // the last look at the lock found it held for long
    std::optional<std::chrono::milliseconds> lockWait_;  // nullopt: the window's default
    QString keptAs_;              // the last copy of a file kept aside
    WriteHook hook_;
};

// The program-wide store; created on first use unless one was installed.
Preferences& preferences();
// Replaces the program-wide store (tests install one over a temporary file).
void installPreferences(std::unique_ptr<Preferences> store);
