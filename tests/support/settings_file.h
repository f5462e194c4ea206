#pragma once
// The settings files of a test: the installation settings, written afresh with the given keys and
// nothing else, and the user's preferences in the test's folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <utility>

#include "utils/installation_settings.h"
#include "utils/preferences.h"

using SettingValues = QList<std::pair<QString, QVariant>>;

// Replaces the file at `path` by one holding `values`; returns `path`.
inline QString writeSettingsFile(const QString& path, const SettingValues& values) {
    QFile::remove(path);
    QSettings w(path, QSettings::IniFormat);
    for (const auto& [key, value] : values) w.setValue(key, value);
    w.sync();
    return path;
}

// Writes the file and makes it the program's installation settings.
inline void useSettingsFile(const QString& path, const SettingValues& values) {
    installInstallationSettings(InstallationSettings(writeSettingsFile(path, values)));
}

// The user's preferences in `dir`/prefs.ini, kept as the file stands.
inline void usePreferencesIn(const QTemporaryDir& dir) {
    installPreferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
}

// The same, started from an empty file.
inline void useEmptyPreferencesIn(const QTemporaryDir& dir) {
    QFile::remove(dir.filePath(QStringLiteral("prefs.ini")));
    usePreferencesIn(dir);
}

// The files in the folder of the preference store `store`, but for what the store keeps beside
// its file for good: the backup of the last file that read whole, and its lock file while that
// is free (empty). Sorted.
inline QStringList filesBesideStore(const QString& store) {
    const QFileInfo info(store);
    QStringList files = info.absoluteDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeAll(info.fileName() + QStringLiteral(".bak"));
    const QString lock = info.fileName() + QStringLiteral(".lock");
    if (QFileInfo(store + QStringLiteral(".lock")).size() == 0) files.removeAll(lock);
    return files;
}

// The same text as a settings file re-encoded as UTF-16 (little-endian, with its mark) by an
// editor: a file the program must keep aside rather than read as nothing.
inline QByteArray utf16File(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    QByteArray out("\xFF\xFE");
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}
