#pragma once
// The interface language: translation tables loaded from "langs/<locale>.json" (flat objects of
// key → text), the current locale remembered in the preferences under "locale", and a signal on
// every change so that every screen can refresh its texts.
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include "utils/preferences_error.h"

class Translator : public QObject {
    Q_OBJECT
public:
    // "en", "zh_CN", "ja"; English is also the fallback.
    static const QStringList& supportedLocales();
    static const QString& fallbackLocale();

    static Translator& instance();

    // Reads every supported locale's file from the folder. Returns false when a file is missing
    // or is not a JSON object of texts (that language then falls back to English).
    bool loadFolder(const QString& folder);
    // Replaces one language's table (a flat JSON object of texts). False when it is not one.
    bool loadTable(const QString& locale, const QByteArray& json);
    // Replaces the names of things that the game data writes in English only (the enemy table):
    // an object of entries {"en": key, "zh_CN": text, "ja": text}. A language's own table wins
    // over these names; an entry without an English key is skipped. False when any entry was.
    bool loadNames(const QByteArray& json);

    // Takes the locale remembered under "locale"; without one (or with an unsupported one) the
    // given system locale when its language is supported, else English. Emits localeChanged.
    void restoreLocale(const QLocale& system = QLocale::system());

    QString locale() const { return locale_; }
    // The language code of the catalogue names: "en", "zh" or "ja".
    QString languageCode() const;

    // Switches to a supported locale, remembers it, and emits localeChanged (also when it was
    // already current, so a forced refresh is possible). False for an unsupported locale. When
    // the choice cannot be remembered, localeNotSaved says why (once the write has been tried:
    // it may wait for a write of the preferences that runs apart).
    bool setLocale(const QString& locale);

    // Current language, then English, then the key itself.
    QString translate(const QString& key) const;
    // True when the current language or English has the key.
    bool hasTranslation(const QString& key) const;

    // An outside address that is also a translation key: its non-empty translation wins over
    // the configured address.
    QString localisedAddress(const QString& address) const;

signals:
    void localeChanged(const QString& locale);
    void localeNotSaved(const PreferencesWriteError& error);

  private:
    Translator() = default;
    const QString* find(const QString& locale, const QString& key) const;

    QHash<QString, QHash<QString, QString>> tables_;
    QHash<QString, QHash<QString, QString>> names_;
    QString locale_ = fallbackLocale();
};

// Runs `apply` now and again after every change of language while `context` lives: for texts
// of widgets made once (a button, a heading) that have no retranslate() of their own.
template <class Apply>
void followLanguage(QObject* context, Apply apply) {
    apply();
    QObject::connect(&Translator::instance(), &Translator::localeChanged, context, apply);
}

// Shorthand for Translator::instance().translate(key).
QString translate(const QString& key);
inline QString translate(const char* key) { return translate(QString::fromUtf8(key)); }

// A message made of a fixed text and a value (a status code, a reason): the whole message when
// it has a translation of its own, else the fixed text's translation followed by the value, so
// that "Failed to post " and "Error: " read in the interface language whatever follows them.
QString translateJoined(const char* fixed, const QString& value);
// "Error: " and `detail` so joined.
inline QString errorText(const QString& detail) { return translateJoined("Error: ", detail); }
