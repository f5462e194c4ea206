#pragma once
// Reading the content server's version and notice replies into the status variables
// serverversion, updateavailable, emergencynotice and noticehistory (not saved; the drawer reads
// them). Every failure is silent, as the start-up's fetch is.
#include <optional>
#include <string_view>

#include <QString>

// True when `serverVersion`, read as a number, is greater than `ownVersion` read as one
// ("3.70" equals "3.7", "3.10" is smaller). False when either is not a number.
bool isNewerVersion(const QString& serverVersion,
                    const QString& ownVersion = QStringLiteral("3.7"));

// The keys of the urgent notice and of the notice history for the interface language, chosen
// by the translation of "Star": "星级" → cn, "Star" → en, "スター" → jp; none for anything else.
struct NoticeKeys {
    const char* emergency;
    const char* history;
};
std::optional<NoticeKeys> noticeKeysFor(const QString& starTranslation);

// Both replies arrived (`versionStatus` is the version reply's status): both bodies must be
// JSON, the version reply's status 200, its "data" → "attributes" → "version" a text; that text
// becomes serverversion, and when it reads as a number updateavailable is set and the notices of
// the language that `starTranslation` picks are taken when both are there. Returns true when the
// reading ran to its end (the screens then refresh); false when it stopped on the way.
bool applyServerReplies(int versionStatus, std::string_view versionBody,
                        std::string_view noticeBody, const QString& starTranslation);
