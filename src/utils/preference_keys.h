#pragma once
// The keys the program writes to the user's preference store. A file far larger than the program
// ever writes is read for these keys alone (see ini_reader.h), so a key of the store that is not
// listed here is lost from such a file: every new key of the store is added here.
#include <array>

#include <QLatin1String>

// The saved builds ("items"), the build of the last run and one the restore refused, the last
// imported UID, the date of the last review prompt, the language, the theme, the window's place.
inline constexpr std::array kPreferenceKeys{
    QLatin1String("items"),
    QLatin1String("savedstate"),
    QLatin1String("savedstate.rejected"),
    QLatin1String("uid"),
    QLatin1String("last_review_date"),
    QLatin1String("locale"),
    QLatin1String("selectedThemeId"),
    QLatin1String("windowGeometry"),
    QLatin1String("windowMaximized"),
};
