// One chip tap in the options panel with the character and party tiles open: the switch is
// written, the build state notifies and the engine runs, and on the next event-loop turn the
// panel refreshes its controls in place, lays out and paints (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include "bench_support.h"

#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/options_panel.h"
#include "engine/buildcalc.h"
#include "gui/expansion_tile.h"
#include "utils/logging.h"

static void BM_OptionsRefresh(benchmark::State& state) {
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");
    logger().setSink([](std::string_view) {});
    GlobalState& gs = GlobalState::instance();
    // Nahida: the character whose labels quote the most engine results.
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000073"));
    startEngineOnLoadedCatalogue();
    gs.setCurrentCharacter("10000073");
    {
        OptionsPanel panel;
        panel.partyTile()->setExpanded(true);
        panel.resize(480, 3000);
        panel.show();
        QCoreApplication::processEvents();
        auto* chip = panel.findChild<QPushButton*>(QStringLiteral("chip_nahidac4On"));
        if (!chip || !chip->isVisibleTo(&panel)) state.SkipWithError("no Nahida chip");
        const int before = panel.refreshCount();
        for (auto _ : state) {
            chip->click();
            QCoreApplication::processEvents();
        }
        if (!lastPassStatus().ok) state.SkipWithError("the engine pass failed");
        if (panel.refreshCount() - before != static_cast<int>(state.iterations()))
            state.SkipWithError("the panel did not refresh once per tap");
    }
    gs.setEngine({});
    gs.setCurrentCharacter("10000037");
    logger().setSink({});
}
BENCHMARK(BM_OptionsRefresh)->Unit(benchmark::kMillisecond);
