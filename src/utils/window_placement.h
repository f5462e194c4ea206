#pragma once
// Where the main window opens: the size and position it had when it was last closed, kept inside
// the screen's available area, or, the first time, the size the wide four-column layout needs,
// maximised on a screen smaller than that. The preferences keep the window's normal geometry as
// "x y width height" under "windowGeometry" and whether it was maximised under "windowMaximized".
#include <optional>

#include <QRect>
#include <QString>

class Preferences;

struct WindowPlacement {
    QRect geometry;  // the normal (not maximised) geometry of the window's content
    bool maximized = false;
    bool operator==(const WindowPlacement&) const = default;
};

// Four columns with panels of the full height (800 plus the frame's 200).
inline constexpr QSize kWideLayoutSize{1600, 1000};

WindowPlacement initialPlacement(const QRect& available,
                                 const std::optional<WindowPlacement>& saved);

// The saved placement, when the preferences hold a readable one.
std::optional<WindowPlacement> savedPlacement(const Preferences& prefs);
void savePlacement(Preferences& prefs, const WindowPlacement& placement);
