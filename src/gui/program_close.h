#pragma once
// Closing the main window ends the program, whatever else is open at that moment: a drop-down
// list or another popup, a tool tip, another top-level window, a slider still held, an event
// loop running inside another. Qt's own quit when the last window closes is not enough: it
// waits for every other visible window, and it is posted, so any window shown before it arrives
// (a tool tip a moment late) cancels it, and the process runs on.
#include <functional>

class QWidget;

// At the first close request of `window` (the title bar, the keyboard, the task bar, close()):
// the window's place is read, every window of the program is hidden at once, the place is
// saved, `saveBuild` runs, and every running event loop ends, so the program's exec() returns.
// Later close requests are accepted and do nothing until the window is shown again. Outside an
// event loop (tests) the same is done but nothing is ended.
void endProgramOnClose(QWidget* window, std::function<void()> saveBuild);
