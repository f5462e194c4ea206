// One change of the build as a control makes it, seen by the skill damage panel alone: the build
// state stores and notifies, the engine runs, and on the next event-loop turn the panel evaluates
// its rows and updates its widgets in place, then lays out and paints (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include "bench_support.h"

#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "components/skill_damage/skill_damage_panel.h"
#include "engine/buildcalc.h"
#include "gui/theme.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "utils/logging.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {
void runRefresh(benchmark::State& state, const char* character) {
    logger().setSink([](std::string_view) {});
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");

    GlobalState& gs = GlobalState::instance();
    startEngineOnLoadedCatalogue();
    gs.setCurrentCharacter(character);
    weaponstatcontrol();
    ThemeController::instance().applyFallback();  // the program's style sheet, as on screen
    {
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        QCoreApplication::processEvents();

        measureLevelChanges(state);
    }
    gs.setEngine({});
    gs.setCurrentCharacter("10000037");
    logger().setSink({});
}
}  // namespace

static void BM_SkillPanelRefresh(benchmark::State& state) {
    runRefresh(state, "10000037");
}
BENCHMARK(BM_SkillPanelRefresh)->Unit(benchmark::kMillisecond);

// The custom character has the most rows (60 and the reactions box).
static void BM_SkillPanelRefreshCustom(benchmark::State& state) {
    runRefresh(state, "diy");
}
BENCHMARK(BM_SkillPanelRefreshCustom)->Unit(benchmark::kMillisecond);

// The model alone: descriptors and state in, rows out.
static void BM_SkillPanelModel(benchmark::State& state) {
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");
    weaponstatcontrol();
    buildcalc();
    skillpanel::SkillPanelView view;
    for (auto _ : state) {
        skillpanel::skillPanelView(GlobalState::instance(), switches(), results(), catalogueEnv(),
                                   view);
        benchmark::DoNotOptimize(view.boxes.data());
    }
}
BENCHMARK(BM_SkillPanelModel)->Unit(benchmark::kMicrosecond);
