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
// A write of the store running on another thread (the start's cut) ends first.
// Later close requests are accepted and do nothing until the window is shown again. Outside an
// event loop (tests) the same is done but nothing is ended.
//
// The request is taken where the window system hands it to the program (the window's QWindow),
// before Qt's widget layer, which passes over a request while it counts the widget as closing.
// Every close request the window receives is logged with what became of it, and so is one that
// the window system sends to another window of the program.
void endProgramOnClose(QWidget* window, std::function<void()> saveBuild);

// Called by main() once exec() has returned and everything the program keeps is written: ends
// the process at once with `code`. Taking the windows, the catalogue and Qt apart piece by piece
// only delays the end (by seconds on a busy machine) and keeps nothing. Returns `code` when the
// program holds the clipboard: Qt hands its content over to the desktop's clipboard keeper as
// the application is destroyed, so that what the player copied outlives the program; main()
// then returns as usual.
int endProcess(int code);
