// The whole main window after one change of the build, as the player sees it: the build state
// stores the change and the engine runs, then, on the next event-loop turn, every panel built
// so far refreshes from the state and the window lays itself out and paints (offscreen). The
// window is the program's own, with the application stylesheet, on the bundled catalogue, at
// 1600 x 1000; bars jump to their widths (no animation) so that one change is one iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculator/global_state.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "engine/buildcalc.h"
#include "gui/application_setup.h"
#include "gui/theme.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"

namespace {
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One iteration; a function of its own so that a profiler can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*oneChange*').
[[gnu::noinline]] void oneChange(GlobalState& gs, GlobalState::Int level) {
    gs.setLevel(level);
    settle();
}
}  // namespace

static void BM_WindowRefresh(benchmark::State& state) {
    logger().setSink([](std::string_view) {});
    QTemporaryDir dir;
    installPreferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
    installInstallationSettings(InstallationSettings(dir.filePath(QStringLiteral("none.ini"))));
    delays().barAnimationMs = 0;
    delays().imageFadeMs = 0;
    delays().autosaveStartMs = 24 * 3600 * 1000;
    const QString source = QStringLiteral(VEXMORA_SOURCE_DIR);
    setUpApplication(QDir(source).filePath(QStringLiteral("langs")));
    {
        HomePage home(source);
        bool restored = false;
        QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
        MainFrame* frame = home.frame();
        frame->resize(1600, 1000);
        frame->show();
        home.start();
        while (!restored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (int i = 0; i < 5; ++i) settle();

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

// A change of theme (a character of another element) in the whole window: the palette and
// stylesheet of the new theme, then the refresh, layout and paint, without the fade.
static void BM_ThemeChange(benchmark::State& state) {
    logger().setSink([](std::string_view) {});
    QTemporaryDir dir;
    installPreferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
    installInstallationSettings(InstallationSettings(dir.filePath(QStringLiteral("none.ini"))));
    delays().barAnimationMs = 0;
    delays().imageFadeMs = 0;
    delays().autosaveStartMs = 24 * 3600 * 1000;
    const QString source = QStringLiteral(VEXMORA_SOURCE_DIR);
    setUpApplication(QDir(source).filePath(QStringLiteral("langs")));
    {
        HomePage home(source);
        bool restored = false;
        QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
        MainFrame* frame = home.frame();
        frame->resize(1600, 1000);
        frame->show();
        home.start();
        while (!restored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (int i = 0; i < 5; ++i) settle();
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
