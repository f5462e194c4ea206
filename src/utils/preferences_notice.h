#pragma once
// The player's messages about the preferences file: one that did not read whole (what was kept
// aside, whether the saved builds were among what could not be read, and where the rest came
// from), and a write the player asked for that failed.
#include <functional>
#include <optional>

#include <QString>

class Preferences;
struct PreferencesNotice;
struct PreferencesWriteError;

// The whole message, "Error: " first, in the current language.
QString preferencesNoticeText(const PreferencesNotice& notice);

// The store's notice as that message, once; nullopt when there is none.
std::optional<QString> takePreferencesNoticeText(Preferences& store);

// What the player is told after a write they asked for: the store's notice of a file kept aside
// (taken, so it is told once), then, when the write failed, "Error: " and the translation of
// `failedKey` with what failed and why as its %1. Empty when there is nothing to tell.
QString preferencesWriteMessage(Preferences& store, const char* failedKey,
                                const PreferencesWriteError& error);
// The same as a maker that puts the message together again in the current language (for a
// message still shown when the language changes); empty when there is nothing to tell.
std::function<QString()> preferencesWriteMessageMaker(Preferences& store, const char* failedKey,
                                                      const PreferencesWriteError& error);
