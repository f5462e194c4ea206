// One refresh of the statistics column's models: the four breakdown panels and the enemy cards
// of the default build, after an engine pass, as the column computes them on every change.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <QCoreApplication>

#include "artifacts/artifact_manager.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "panels/enemy_cards_model.h"
#include "panels/panel_models.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

static void BM_StatsColumnRefresh(benchmark::State& state) {
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");
    weaponstatcontrol();
    buildcalc();
    PanelView basic, crit, damage, master;
    EnemyCardsView enemy;
    for (auto _ : state) {
        const PanelContext c(GlobalState::instance(), switches(), results(), catalogueEnv());
        basicAttributeView(c, basic);
        criticalPanelView(c, crit);
        elementDamageView(c, damage);
        elementMasterView(c, master);
        enemyCardsView(c, enemy);
        benchmark::DoNotOptimize(basic.sections.data());
        benchmark::DoNotOptimize(enemy.levelText.data());
    }
}
BENCHMARK(BM_StatsColumnRefresh);
