/*
 * Keeps one installed theme callback in a function-local static; switching without one does
 * nothing.
 */
#include "utils/theme_switcher.h"

namespace {
std::function<void(int)>& switcher() {
    static std::function<void(int)> f;
    return f;
}
}  // namespace

void setThemeSwitcher(std::function<void(int)> f) { switcher() = std::move(f); }

void switchTheme(int themeId) {
    if (switcher()) switcher()(themeId);
}
