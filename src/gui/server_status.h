#pragma once
// The latest version and the notices from the maker's content server, and the hit counter.
// Both requests run once at start without being waited for; every failure is silent.
#include <functional>
#include <optional>

#include <QString>

class QObject;

// They write the status variables serverversion, updateavailable, emergencynotice and
// noticehistory (not saved); the drawer reads them.

// True when `serverVersion`, read as a number, is greater than `ownVersion` read as one
// ("3.70" equals "3.7", "3.10" is smaller). False when either is not a number.
bool isNewerVersion(const QString& serverVersion, const QString& ownVersion = QStringLiteral("3.7"));

// The keys of the urgent notice and of the notice history for the interface language, chosen
// by the translation of "Star": "星级" → cn, "Star" → en, "スター" → jp; none for anything else.
struct NoticeKeys {
    const char* emergency;
    const char* history;
};
std::optional<NoticeKeys> noticeKeysFor(const QString& starTranslation);

// GETs "/api/version" and then "/api/notificaiton" from the content server and updates
// the status variables; `done` runs when the status changed (so the screens can refresh). With no
// content server configured nothing is sent.
void fetchServerVersion(QObject* context, std::function<void()> done);

// One GET of "/hit/<site host name>/windowscounter" at the hit counter; the reply body is
// logged. Nothing is sent unless both are configured.
void sendHitCounter(QObject* context);
