/*
 * Loads the per-language translation tables and the enemy-name table from JSON files, keeps the
 * chosen locale, and looks texts up. A lookup tries the general tables before the names, first in
 * the current locale and then in English, and falls back to the key itself. The locale is chosen
 * at start from preferences or the system. setLocale applies a new locale at once and stores it
 * through the store's write turns, so a busy store does not block the window.
 */
#include "utils/translator.h"

#include <QFile>

#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/store_turns.h"

namespace {
// Beside the language files: the names of the enemy table in every language.
const QString kNamesFile = QStringLiteral("enemy-names.json");
}  // namespace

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
        // loadTable is called before the && so every locale is loaded even after an earlier one
        // failed; a failure still makes the whole result false.
        all = loadTable(locale, f.readAll()) && all;
    }
    QFile names(folder + QLatin1Char('/') + kNamesFile);
    if (!names.open(QIODevice::ReadOnly)) {
        logger().error("translation file missing: " + names.fileName().toStdString());
        return false;
    }
    return loadNames(names.readAll()) && all;
}

bool Translator::loadTable(const QString& locale, const QByteArray& json) {
    const JsonParseResult parsed = parseOutsideJson(std::string_view(json.constData(), json.size()));
    // On a parse failure nothing is inserted, so a table loaded earlier for this locale stays in
    // use.
    if (!parsed.ok() || !parsed.value.is_object()) {
        logger().error("translation file unreadable: " + locale.toStdString() + " " + parsed.error);
        return false;
    }
    QHash<QString, QString> table;
    bool allTexts = true;
    for (const auto& [key, value] : parsed.value.items()) {
        // A value that is not a string is skipped, but the rest of the table is still kept and
        // stored; only the return value reports it.
        if (!value.is_string()) {
            allTexts = false;
            continue;
        }
        table.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    if (!allTexts) logger().error("translation file holds values that are not texts: " + locale.toStdString());
    // Replaces any earlier table of the same locale.
    tables_.insert(locale, std::move(table));
    return allTexts;
}

bool Translator::loadNames(const QByteArray& json) {
    const JsonParseResult parsed = parseOutsideJson(std::string_view(json.constData(), json.size()));
    if (!parsed.ok() || !parsed.value.is_object()) {
        logger().error("names file unreadable: " + parsed.error);
        return false;
    }
    QHash<QString, QHash<QString, QString>> names;
    bool allEntries = true;
    for (const auto& [id, entry] : parsed.value.items()) {
        const auto en = entry.find("en");
        if (!entry.is_object() || en == entry.end() || !en->is_string()) {
            allEntries = false;
            continue;
        }
        // Names are keyed by their English text, so translating the English name gives the name in
        // the chosen locale.
        const QString key = QString::fromStdString(en->get<std::string>());
        for (const QString& locale : supportedLocales()) {
            const auto text = entry.find(locale.toStdString());
            // A language missing from an entry is not an error; lookup then falls back to the
            // English entry, which maps the name to itself.
            if (text == entry.end()) continue;
            if (!text->is_string()) {
                allEntries = false;
                continue;
            }
            names[locale].insert(key, QString::fromStdString(text->get<std::string>()));
        }
    }
    if (!allEntries) logger().error("names file holds entries that are not names");
    // Unlike tables_, the whole names table is replaced at once.
    names_ = std::move(names);
    return allEntries;
}

void Translator::restoreLocale(const QLocale& system) {
    QString chosen;
    // A saved locale counts only when it is supported; otherwise the system language picks Chinese
    // or Japanese, and anything else gets English.
    if (auto saved = preferences().text(prefkey::locale);
        saved && supportedLocales().contains(*saved))
        chosen = *saved;
    else if (system.language() == QLocale::Chinese)
        chosen = QStringLiteral("zh_CN");
    else if (system.language() == QLocale::Japanese)
        chosen = QStringLiteral("ja");
    else
        chosen = fallbackLocale();
    locale_ = chosen;
    // Emitted even when the locale did not change, so listeners always get the starting locale.
    emit localeChanged(locale_);
}

QString Translator::languageCode() const {
    // Any locale beginning with "zh" gives the two-letter code "zh".
    if (locale_.startsWith(QStringLiteral("zh"))) return QStringLiteral("zh");
    if (locale_ == QStringLiteral("ja")) return QStringLiteral("ja");
    return QStringLiteral("en");
}

bool Translator::setLocale(const QString& locale) {
    if (!supportedLocales().contains(locale)) return false;
    locale_ = locale;
    // The new locale is used at once, while the write waits for its turn; a failed write is
    // reported by signal and does not undo the change.
    storeturns::whenFree(this, [this, locale] {
        const PreferencesWriteError error = preferences().setText(prefkey::locale, locale);
        if (!error.isEmpty()) emit localeNotSaved(error);
    });
    logger().info("locale: " + locale.toStdString());
    emit localeChanged(locale_);
    return true;
}

const QString* Translator::find(const QString& locale, const QString& key) const {
    // tables_ is searched before names_, so a general key wins over a name with the same text.
    for (const auto* source : {&tables_, &names_})
        if (auto t = source->constFind(locale); t != source->cend())
            if (auto v = t->constFind(key); v != t->cend()) return &*v;
    return nullptr;
}

QString Translator::translate(const QString& key) const {
    if (const QString* v = find(locale_, key)) return *v;
    if (const QString* v = find(fallbackLocale(), key)) return *v;
    return key;
}

bool Translator::hasTranslation(const QString& key) const {
    return find(locale_, key) || find(fallbackLocale(), key);
}

QString Translator::localisedAddress(const QString& address) const {
    if (address.isEmpty()) return address;
    const QString t = translate(address);
    // An empty translation counts as none, and the address is kept.
    return t.isEmpty() ? address : t;
}

QString translate(const QString& key) { return Translator::instance().translate(key); }

QString translateJoined(const char* fixed, const QString& value) {
    const QString prefix = QString::fromUtf8(fixed);
    const QString whole = prefix + value;
    // The joined text is tried first as a key of its own, so a phrase can be translated whole;
    // otherwise only the fixed part is translated and the value is appended as it is.
    if (Translator::instance().hasTranslation(whole)) return translate(whole);
    return translate(prefix) + value;
}
