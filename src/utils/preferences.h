#pragma once
// The user's preference store: texts, integers and lists of texts by key, in an INI file.
//
// Every change is written at once and whole: the store goes to a temporary file beside the
// preferences file, is read back and compared, and only then replaces the file. A write that
// fails anywhere on the way leaves the file as it was and the store as it was, and says why; a
// file that exists but cannot be read is never overwritten.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

class Preferences {
public:
    // The user's own store: an INI file in the user's configuration folder.
    Preferences();
    // A store in the given file (tests use a temporary one).
    explicit Preferences(const QString& filePath);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // What a write reports: empty when the file now holds the change, otherwise why it does not
    // (also logged, once for a failure that repeats itself).
    using WriteError = QString;

    bool contains(const QString& key) const;
    WriteError remove(const QString& key);

    std::optional<QString> text(const QString& key) const;
    WriteError setText(const QString& key, const QString& value);

    // Absent, or stored as something that is not a whole number: nullopt.
    std::optional<int> integer(const QString& key) const;
    WriteError setInteger(const QString& key, int value);

    // An entry of the list that cannot be read as a text is left out (and logged), so one damaged
    // entry never hides the others.
    std::optional<QStringList> textList(const QString& key) const;
    WriteError setTextList(const QString& key, const QStringList& value);

    QString filePath() const;

    // Tests break a write on purpose: the hook runs after the temporary file is written and
    // before it is checked, and may damage or remove it.
    using WriteHook = std::function<void(const QString& temporaryPath)>;
    void setWriteHookForTesting(WriteHook hook);

  private:
    WriteError write(const QString& key, std::optional<QVariant> value);
    WriteError commit(const std::map<QString, QVariant>& values);
    void load();

    QString path_;
    std::map<QString, QVariant> values_;  // what the file holds: QString or QStringList values
    QString unreadable_;   // why an existing file could not be read; empty if it could
    QString loggedError_;  // the last write failure logged, until a write succeeds
    WriteHook hook_;
};

// The program-wide store; created on first use unless one was installed.
Preferences& preferences();
// Replaces the program-wide store (tests install one over a temporary file).
void installPreferences(std::unique_ptr<Preferences> store);
