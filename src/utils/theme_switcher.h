#pragma once
// The application's theme switcher, as the core sees it: the GUI installs the function that
// selects (and remembers) a theme by number; without one, switching does nothing.
#include <functional>

void setThemeSwitcher(std::function<void(int themeId)> switcher);
void switchTheme(int themeId);
