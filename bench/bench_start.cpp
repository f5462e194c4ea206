// The start of the program as a player meets it, on the bundled catalogue at 1600 x 1000: the
// window shown with its progress indicator, then the catalogue, the restore of the build of the
// last run and the panels, until the whole window has painted. Each iteration is one start.
// Counters: the longest turn of the event loop meanwhile (the window answers and paints only
// between turns; it should stay under 200 ms on an idle machine), and when, from the start, the
// indicator and then the whole window first painted.
// Argument 0: a first start (no saved build); 1: a saved build of a pyro character while the
// remembered theme is hydro's, so that the restore changes the theme.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "artifacts/artifact_manager.h"
#include "calculator/buff.h"
#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/home_page.h"
#include "bench_support.h"
#include "components/main_frame.h"
#include "gui/theme.h"
#include "support/first_paint.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/startup.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {
void forgetCatalogueAndBuild() {
    CharacterManager::resetForTesting();
    WeaponManager::resetForTesting();
    ArtifactManager::resetForTesting();
    BuffPool::clearForTest();
    switches() = {};
    results() = {};
    GlobalState::instance().restoreDefaults();
}

// A saved build of Hu Tao (pyro) as the autosave writes it.
QString savedPyroBuild(const QString& source) {
    initData(source);
    Json record = exportdata();
    record["character"] = "10000046";
    record["weapon"] = "13501";
    record["level"] = 90;
    forgetCatalogueAndBuild();
    return QString::fromStdString(record.dump());
}
}  // namespace

static void BM_StartLongestTurn(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = setUpWindowBench(dir);
    const bool saved = state.range(0) == 1;
    const QString build = saved ? savedPyroBuild(source) : QString();

    double longest = 0, indicator = 0, window = 0;
    for (auto _ : state) {
        state.PauseTiming();
        forgetCatalogueAndBuild();
        if (saved) {
            preferences().setText(QStringLiteral("savedstate"), build);
            ThemeController::instance().selectTheme(5);
        } else {
            preferences().remove(QStringLiteral("savedstate"));
            ThemeController::instance().selectTheme(0);
        }
        state.ResumeTiming();

        QElapsedTimer sinceStart, turn;
        sinceStart.start();
        turn.start();
        double longestHere = 0;
        QTimer watchdog;  // fires once a turn
        watchdog.setInterval(0);
        QObject::connect(&watchdog, &QTimer::timeout,
                         [&] { longestHere = std::max(longestHere, double(turn.restart())); });
        watchdog.start();
        bool restored = false, painted = false;
        {
            // Made and shown in one turn, as the program's main does.
            HomePage home(source);
            MainFrame* frame = home.frame();
            FirstPaint indicatorSpy(frame->loadingIndicator(), [&] {
                indicator = std::max(indicator, double(sinceStart.elapsed()));
            });
            FirstPaint windowSpy(frame->findChild<QWidget*>(QStringLiteral("readyPage")), [&] {
                painted = true;
                window = std::max(window, double(sinceStart.elapsed()));
            });
            QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
            frame->resize(1600, 1000);
            frame->show();
            home.start();
            while (!restored || !painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // What the first picture of the whole window leaves for the next turns.
            for (QElapsedTimer after; !after.isValid() || after.elapsed() < 50;) {
                if (!after.isValid()) after.start();
                QCoreApplication::processEvents();
            }
            watchdog.stop();
            state.PauseTiming();
        }
        longest = std::max(longest, longestHere);
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["indicator_painted_ms"] = indicator;
    state.counters["window_painted_ms"] = window;
    GlobalState::instance().setEngine({});
    logger().setSink({});
}
BENCHMARK(BM_StartLongestTurn)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
