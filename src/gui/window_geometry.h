#pragma once
// The main window opens within the available screen and remembers its size, position and
// maximised state (utils/window_placement.h) in the preferences.
class QWidget;

// Shows `window` where it was when last closed (on the screen under that place, or the primary
// one), or at the wide layout's size, maximised on a smaller screen; saves its placement when it
// is closed.
void showWithRememberedGeometry(QWidget* window);
// Writes the window's placement to the preferences now.
void saveWindowGeometry(const QWidget* window);
