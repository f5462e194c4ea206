// One character-level change as the slider makes it: the build state stores and notifies, the
// engine runs, and on the next event-loop turn the three input panels refresh from the state
// and the window lays out and paints.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <QApplication>

#include "calculator/global_state.h"
#include "components/artifact_panel.h"
#include "components/character_basic.h"
#include "components/main_frame.h"
#include "components/weapon_panel.h"
#include "engine/buildcalc.h"
#include "utils/logging.h"

static void BM_SliderRefresh(benchmark::State& state) {
    logger().setSink([](std::string_view) {});
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");

    GlobalState& gs = GlobalState::instance();
    startEngineOnLoadedCatalogue();
    {
        MainFrame frame;
        frame.setPanel(MainFrame::Panel::characterBasic, new CharacterBasic);
        frame.setPanel(MainFrame::Panel::weapon, new WeaponPanel);
        frame.setPanel(MainFrame::Panel::artifact, new ArtifactPanel);
        frame.resize(1600, 1000);
        frame.setLoaded(true);
        frame.show();
        QCoreApplication::processEvents();

        measureLevelChanges(state);
    }
    gs.setEngine({});
    logger().setSink({});
}
BENCHMARK(BM_SliderRefresh)->Unit(benchmark::kMillisecond);
