#pragma once
// The keys the program writes to the user's preference store, each named once. A file far
// larger than the program ever writes is read for these keys alone (see ini_reader.h), so every
// key of the store is declared here and read and written through its name here.
#include <array>

#include <QLatin1String>

namespace prefkey {
inline constexpr QLatin1String items("items");                        // the saved builds
inline constexpr QLatin1String savedState("savedstate");              // the build of the last run
inline constexpr QLatin1String rejectedState("savedstate.rejected");  // one the restore refused
inline constexpr QLatin1String uid("uid");                            // the UID imported last
inline constexpr QLatin1String lastReviewDate("last_review_date");
inline constexpr QLatin1String locale("locale");
inline constexpr QLatin1String theme("selectedThemeId");
inline constexpr QLatin1String windowGeometry("windowGeometry");
inline constexpr QLatin1String windowMaximized("windowMaximized");
}  // namespace prefkey

inline constexpr std::array kPreferenceKeys{
    prefkey::items, prefkey::savedState,     prefkey::rejectedState,
    prefkey::uid,   prefkey::lastReviewDate, prefkey::locale,
    prefkey::theme, prefkey::windowGeometry, prefkey::windowMaximized,
};
