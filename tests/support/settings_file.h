#pragma once
// The installation settings file of a test: written afresh with the given keys and nothing else.
#include <QFile>
#include <QList>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <utility>

#include "utils/installation_settings.h"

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
