#pragma once
// The user's preference store: texts, integers and lists of texts by key.
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

class QSettings;

class Preferences {
public:
    // The user's own store: an INI file in the user's configuration folder.
    Preferences();
    // A store in the given file (tests use a temporary one).
    explicit Preferences(const QString& filePath);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool contains(const QString& key) const;
    void remove(const QString& key);

    std::optional<QString> text(const QString& key) const;
    void setText(const QString& key, const QString& value);

    // Absent, or stored as something that is not a whole number: nullopt.
    std::optional<int> integer(const QString& key) const;
    void setInteger(const QString& key, int value);

    std::optional<QStringList> textList(const QString& key) const;
    void setTextList(const QString& key, const QStringList& value);

    // Writes pending changes to the file now (they are also written on destruction).
    void sync();
    QString filePath() const;

private:
    std::unique_ptr<QSettings> settings_;
};

// The program-wide store; created on first use unless one was installed.
Preferences& preferences();
// Replaces the program-wide store (tests install one over a temporary file).
void installPreferences(std::unique_ptr<Preferences> store);
