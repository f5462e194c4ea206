#pragma once
// The turns of this process's writes of its preference store. The start's cut of a long
// saved-builds list writes the store from a thread of its own and holds the store's lock for
// seconds; a write from the window's thread meanwhile would wait for that lock, freezing the
// window, and fail after a second as if another instance were writing. Such a write waits here
// instead, without holding the window's thread, and runs there once the cut has ended, after the
// writes that were waiting before it. Everything here is called on the window's thread.
#include <functional>

class QObject;
class QThread;

namespace storeturns {

// A write of the store runs on `thread` from now until the thread finishes.
void writingApart(QThread* thread);
// Whether such a write runs now.
bool busy();
// Runs `write` at once when no write runs apart and none waits; else once the write apart has
// ended, after those waiting before it. Dropped when `context` (if any) is destroyed first.
void whenFree(QObject* context, std::function<void()> write);
// Waits, blocking this thread, until the write apart has ended, and runs what waits for it: for
// the end of the program, when no event loop turns any more.
void finish();

}  // namespace storeturns
