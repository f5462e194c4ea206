#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <QCoreApplication>

#include "artifacts/artifact_manager.h"
#include "characters/character_manager.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

// The start-up load of the bundled catalogue: the three lists, then every weapon and artifact-set
// record read on the event loop.
static void BM_LoadCatalogue(benchmark::State& state) {
    logger().setSink([](std::string_view) {});
    for (auto _ : state) loadCatalogueLists();
    if (WeaponManager::getWeapons().size() != 237 || !WeaponManager::getWeapon("15502")->loaded)
        state.SkipWithError("the catalogue did not load");
    logger().setSink({});
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The level lookup that every engine pass makes.
static void BM_BaseAtkByLevel(benchmark::State& state) {
    logger().setSink([](std::string_view) {});
    CharacterManager::resetForTesting();
    CharacterManager::init(QStringLiteral(VEXMORA_SOURCE_DIR));
    const auto ganyu = CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
    logger().setSink({});
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ganyu->getBaseAtk(level));
        level = level == 90 ? 1 : level + 1;
    }
}
BENCHMARK(BM_BaseAtkByLevel);
