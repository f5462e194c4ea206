#pragma once
// The main window opens within the available screen and remembers its size, position and
// maximised state (utils/window_placement.h) in the preferences.
#include "utils/window_placement.h"

class QWidget;

// Shows `window` where it was when last closed (on the screen under that place, or the primary
// one), or at the wide layout's size, maximised on a smaller screen. Its placement is saved when
// it is closed (gui/program_close.h).
void showWithRememberedGeometry(QWidget* window);
// The window's placement now: its normal geometry and whether it is maximised.
WindowPlacement windowPlacement(const QWidget* window);
