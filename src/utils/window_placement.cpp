#include "utils/window_placement.h"

#include <QStringList>
#include <algorithm>

#include "utils/number_text.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"

namespace {
// Smaller than this is no window to work in; a stored one is taken as damaged.
constexpr int kLeast = 200;
constexpr int kLargest = 100000;
}  // namespace

WindowPlacement initialPlacement(const QRect& available,
                                 const std::optional<WindowPlacement>& saved,
                                 const QMargins& frame) {
    // The room the content has once the frame is drawn around it.
    const QRect room = available.marginsRemoved(frame);
    const QSize wanted = saved ? saved->geometry.size() : kWideLayoutSize;
    if (wanted.width() > room.width() || wanted.height() > room.height()) return {room, true};
    QRect g(QPoint(0, 0), wanted);
    if (!saved) {
        g.moveCenter(room.center());
        return {g, false};
    }
    // Wholly inside, frame and all.
    g.moveTopLeft(saved->geometry.topLeft());
    g.moveLeft(std::clamp(g.left(), room.left(), room.right() + 1 - g.width()));
    g.moveTop(std::clamp(g.top(), room.top(), room.bottom() + 1 - g.height()));
    return {g, saved->maximized};
}

std::optional<WindowPlacement> savedPlacement(const Preferences& prefs) {
    // Outside input: four whole numbers, a size within reason, or nothing.
    const QStringList parts = prefs.text(prefkey::windowGeometry)
                                  .value_or(QString())
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || v[i] < -kLargest || v[i] > kLargest) return std::nullopt;
    }
    if (v[2] < kLeast || v[3] < kLeast) return std::nullopt;
    return WindowPlacement{QRect(v[0], v[1], v[2], v[3]),
                           prefs.integer(prefkey::windowMaximized).value_or(0) == 1};
}

void savePlacement(Preferences& prefs, const WindowPlacement& placement) {
    const QRect& g = placement.geometry;
    QString text;
    for (int n : {g.x(), g.y(), g.width(), g.height()}) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QString::fromStdString(numtext::integer(n));
    }
    prefs.setText(prefkey::windowGeometry, text);
    prefs.setInteger(prefkey::windowMaximized, placement.maximized ? 1 : 0);
}
