#include "utils/translator.h"

#include <QFile>

#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"

namespace {
const QString kLocaleKey = QStringLiteral("locale");
}

const QStringList& Translator::supportedLocales() {
    static const QStringList locales{QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("ja")};
    return locales;
}

const QString& Translator::fallbackLocale() {
    static const QString en = QStringLiteral("en");
    return en;
}

Translator& Translator::instance() {
    static Translator* t = new Translator;  // lives for the whole process
    return *t;
}

bool Translator::loadFolder(const QString& folder) {
    bool all = true;
    for (const QString& locale : supportedLocales()) {
        QFile f(folder + QLatin1Char('/') + locale + QStringLiteral(".json"));
        if (!f.open(QIODevice::ReadOnly)) {
            logger().error("translation file missing: " + f.fileName().toStdString());
            all = false;
            continue;
        }
        all = loadTable(locale, f.readAll()) && all;
    }
    return all;
}

bool Translator::loadTable(const QString& locale, const QByteArray& json) {
    const JsonParseResult parsed = parseOutsideJson(std::string_view(json.constData(), json.size()));
    if (!parsed.ok() || !parsed.value.is_object()) {
        logger().error("translation file unreadable: " + locale.toStdString() + " " + parsed.error);
        return false;
    }
    QHash<QString, QString> table;
    bool allTexts = true;
    for (const auto& [key, value] : parsed.value.items()) {
        if (!value.is_string()) {
            allTexts = false;
            continue;
        }
        table.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    if (!allTexts) logger().error("translation file holds values that are not texts: " + locale.toStdString());
    tables_.insert(locale, std::move(table));
    return allTexts;
}

void Translator::restoreLocale(const QLocale& system) {
    QString chosen;
    if (auto saved = preferences().text(kLocaleKey); saved && supportedLocales().contains(*saved))
        chosen = *saved;
    else if (system.language() == QLocale::Chinese)
        chosen = QStringLiteral("zh_CN");
    else if (system.language() == QLocale::Japanese)
        chosen = QStringLiteral("ja");
    else
        chosen = fallbackLocale();
    locale_ = chosen;
    emit localeChanged(locale_);
}

QString Translator::languageCode() const {
    if (locale_.startsWith(QStringLiteral("zh"))) return QStringLiteral("zh");
    if (locale_ == QStringLiteral("ja")) return QStringLiteral("ja");
    return QStringLiteral("en");
}

bool Translator::setLocale(const QString& locale) {
    if (!supportedLocales().contains(locale)) return false;
    locale_ = locale;
    preferences().setText(kLocaleKey, locale);
    logger().info("locale: " + locale.toStdString());
    emit localeChanged(locale_);
    return true;
}

QString Translator::translate(const QString& key) const {
    if (auto t = tables_.constFind(locale_); t != tables_.cend())
        if (auto v = t->constFind(key); v != t->cend()) return *v;
    if (auto t = tables_.constFind(fallbackLocale()); t != tables_.cend())
        if (auto v = t->constFind(key); v != t->cend()) return *v;
    return key;
}

bool Translator::hasTranslation(const QString& key) const {
    for (const QString& l : {locale_, fallbackLocale()})
        if (auto t = tables_.constFind(l); t != tables_.cend() && t->contains(key)) return true;
    return false;
}

QString Translator::localisedAddress(const QString& address) const {
    if (address.isEmpty()) return address;
    const QString t = translate(address);
    return t.isEmpty() ? address : t;
}

QString translate(const QString& key) { return Translator::instance().translate(key); }
