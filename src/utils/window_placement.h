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

// `frame`: how far the window manager's frame reaches past the content on each side (zero
// without a window manager, or before the frame is known). The geometry returned is the
// content's; with the frame around it, it lies inside `available`. A saved size that does not
// fit with its frame opens maximised, with a normal geometry that does fit.
WindowPlacement initialPlacement(const QRect& available,
                                 const std::optional<WindowPlacement>& saved,
                                 const QMargins& frame = {});

// The saved placement, when the preferences hold a readable one.
std::optional<WindowPlacement> savedPlacement(const Preferences& prefs);
void savePlacement(Preferences& prefs, const WindowPlacement& placement);
