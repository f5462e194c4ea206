#include "utils/preferences.h"

#include <QSettings>

// The store is always an INI file, also on systems whose native store is a registry: a saved
// build list can run to hundreds of kilobytes, and the same format everywhere keeps lists of
// texts behaving alike.
Preferences::Preferences()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Vexmora"), QStringLiteral("vexmora"))) {}

Preferences::Preferences(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

Preferences::~Preferences() = default;

bool Preferences::contains(const QString& key) const { return settings_->contains(key); }

void Preferences::remove(const QString& key) { settings_->remove(key); }

std::optional<QString> Preferences::text(const QString& key) const {
    if (!settings_->contains(key)) return std::nullopt;
    const QVariant v = settings_->value(key);
    // A text that looks like a list in the file would come back as one; join it back.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void Preferences::setText(const QString& key, const QString& value) { settings_->setValue(key, value); }

std::optional<int> Preferences::integer(const QString& key) const {
    if (!settings_->contains(key)) return std::nullopt;
    bool ok = false;
    const int v = settings_->value(key).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

void Preferences::setInteger(const QString& key, int value) { settings_->setValue(key, value); }

std::optional<QStringList> Preferences::textList(const QString& key) const {
    if (!settings_->contains(key)) return std::nullopt;
    const QVariant v = settings_->value(key);
    // The INI format writes a one-entry list as a plain text and an empty list as no value.
    if (!v.isValid()) return QStringList{};
    if (v.typeId() == QMetaType::QStringList) return v.toStringList();
    return QStringList{v.toString()};
}

void Preferences::setTextList(const QString& key, const QStringList& value) {
    settings_->setValue(key, QVariant(value));
}

void Preferences::sync() { settings_->sync(); }

QString Preferences::filePath() const { return settings_->fileName(); }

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
