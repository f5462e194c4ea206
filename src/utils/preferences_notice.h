#pragma once
// The player's message about a preferences file that did not read whole: what was kept aside,
// whether the saved builds were among what could not be read, and where the rest came from.
#include <optional>

#include <QString>

class Preferences;
struct PreferencesNotice;

// The whole message, "Error: " first, in the current language.
QString preferencesNoticeText(const PreferencesNotice& notice);

// The store's notice as that message, once; nullopt when there is none.
std::optional<QString> takePreferencesNoticeText(Preferences& store);
