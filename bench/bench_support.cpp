/*
 * The helpers work on shared program-wide state (GlobalState, the three managers, the logger, the
 * preferences), so each call shapes what later benchmarks see. startEngineOnLoadedCatalogue sets
 * the loaded flags without checking anything, so it belongs after a successful load.
 */
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "gui/application_setup.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "weapons/weapon_manager.h"

QString setUpWindowBench(const QTemporaryDir& dir) {
    logger().setSink([](std::string_view) {});
    installPreferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
    installInstallationSettings(InstallationSettings(dir.filePath(QStringLiteral("none.ini"))));
    delays().barAnimationMs = 0;
    delays().imageFadeMs = 0;
    // A full day in milliseconds, 86,400,000, pushes the autosave start beyond any benchmark run.
    delays().autosaveStartMs = 24 * 3600 * 1000;
    const QString source = QStringLiteral(VEXMORA_SOURCE_DIR);
    setUpApplication(QDir(source).filePath(QStringLiteral("langs")));
    return source;
}

void loadCatalogueLists() {
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    // Resetting first lets each call reload from scratch rather than find the managers already
    // filled by an earlier benchmark.
    CharacterManager::resetForTesting();
    WeaponManager::resetForTesting();
    ArtifactManager::resetForTesting();
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    // Record loads finish on the event loop, so events are pumped until both pending counts reach
    // zero; the loop spins while either is nonzero.
    while (WeaponManager::pendingRecordLoads() > 0 || ArtifactManager::pendingRecordLoads() > 0)
        QCoreApplication::processEvents();
}

bool loadBundledCatalogue() {
    logger().setSink([](std::string_view) {});
    loadCatalogueLists();
    CharacterManager::loadFromRemote(
        CharacterManager::getCharacter(GlobalState::instance().currentCharacter()));
    logger().setSink({});
    return WeaponManager::getWeapon(GlobalState::instance().weaponSelect())->loaded;
}

void startEngineOnLoadedCatalogue() {
    GlobalState& gs = GlobalState::instance();
    installEngine();
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
}

void measureLevelChanges(benchmark::State& state) {
    GlobalState& gs = GlobalState::instance();
    const GlobalState::Int levels[2] = {80, 90};
    unsigned i = 0;
    for (auto _ : state) {
        // i++ & 1 yields 0, 1, 0, … so the levels go 80, 90, 80; each iteration is a real change
        // and never sets the level already held.
        gs.setLevel(levels[i++ & 1]);
        QCoreApplication::processEvents();
    }
    if (!lastPassStatus().ok) state.SkipWithError("the engine pass failed");
}
