// The whole main window after one change of the build, as the player sees it: the build state
// stores the change and the engine runs, then, on the next event-loop turn, every panel built
// so far refreshes from the state and the window lays itself out and paints (offscreen). The
// window is the program's own, with the application stylesheet, on the bundled catalogue, at
// 1600 x 1000; bars jump to their widths (no animation) so that one change is one iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "calculator/global_state.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "engine/buildcalc.h"
#include "bench_support.h"
#include "gui/theme.h"
#include "utils/logging.h"

namespace {
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The program's start of the whole window at 1600 x 1000, until the start is over and the window
// has settled.
void startWholeWindow(HomePage& home) {
    bool restored = false;
    QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
    MainFrame* frame = home.frame();
    frame->resize(1600, 1000);
    frame->show();
    home.start();
    while (!restored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 5; ++i) settle();
}

// One iteration; a function of its own so that a profiler can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*oneChange*').
[[gnu::noinline]] void oneChange(GlobalState& gs, GlobalState::Int level) {
    gs.setLevel(level);
    settle();
}
}  // namespace

static void BM_WindowRefresh(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = setUpWindowBench(dir);
    {
        HomePage home(source);
        startWholeWindow(home);

        GlobalState& gs = GlobalState::instance();
        const GlobalState::Int levels[2] = {80, 90};
        unsigned i = 0;
        for (auto _ : state) oneChange(gs, levels[i++ & 1]);
        if (!lastPassStatus().ok) state.SkipWithError("the engine pass failed");
    }
    GlobalState::instance().setEngine({});
    logger().setSink({});
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A change of theme (a character of another element) in the whole window: the picture the fade
// starts from, the palette and stylesheet of the new theme, then the refresh, layout and paint.
static void BM_ThemeChange(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = setUpWindowBench(dir);
    {
        HomePage home(source);
        startWholeWindow(home);
        state.counters["widgets"] = double(QApplication::allWidgets().size());
        const int ids[2] = {3, 5};
        unsigned i = 0;
        for (auto _ : state) {
            ThemeController::instance().selectTheme(ids[i++ & 1]);
            settle();
        }
    }
    GlobalState::instance().setEngine({});
    logger().setSink({});
}
BENCHMARK(BM_ThemeChange)->Unit(benchmark::kMillisecond)->MinTime(3.0);
