// One engine pass of the default build on the bundled catalogue: the cost that every change of
// the build, every notification of a build record being applied, pays.
#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

namespace {
// The bundled catalogue with every weapon record read and the default character's record loaded.
bool loadBundledCatalogue() {
    logger().setSink([](std::string_view) {});
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::resetForTesting();
    WeaponManager::resetForTesting();
    ArtifactManager::resetForTesting();
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    while (WeaponManager::pendingRecordLoads() > 0 || ArtifactManager::pendingRecordLoads() > 0)
        QCoreApplication::processEvents();
    CharacterManager::loadFromRemote(
        CharacterManager::getCharacter(GlobalState::instance().currentCharacter()));
    logger().setSink({});
    return WeaponManager::getWeapon(GlobalState::instance().weaponSelect())->loaded;
}
}  // namespace

static void BM_EnginePass(benchmark::State& state) {
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");
    weaponstatcontrol();
    buildcalc();
    if (!lastPassStatus().ok) state.SkipWithError(lastPassStatus().reason.c_str());
    for (auto _ : state) {
        buildcalc();
        benchmark::ClobberMemory();
    }
    if (!lastPassStatus().ok) state.SkipWithError(lastPassStatus().reason.c_str());
}
BENCHMARK(BM_EnginePass);
