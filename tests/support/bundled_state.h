#pragma once
// For widget tests on the program's own data: the bundled catalogue (lists, every weapon and set
// record, the default character's record), the translations and the engine, once per test
// executable; and a fresh start on the defaults before each test.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include "artifacts/artifact_manager.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "support/state_reset.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

// False when the records did not load in time or a translation file is missing. Log lines are
// dropped until endBundledState().
inline bool loadBundledCatalogueAndEngine() {
    logger().setSink([](std::string_view) {});
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    const QDeadlineTimer deadline(30000);
    while (WeaponManager::pendingRecordLoads() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
    installEngine();
    return WeaponManager::pendingRecordLoads() == 0 &&
           Translator::instance().loadFolder(base + QStringLiteral("/langs"));
}

// Short waits, fresh state in English, the catalogue marked loaded (the first pass), the weapon
// preset and one more pass. False when that pass failed.
inline bool startFromDefaults() {
    delays() = Delays::shortened();
    resetProgramState();
    Translator::instance().setLocale(QStringLiteral("en"));
    GlobalState& g = GlobalState::instance();
    g.setCharacterLoaded(true);
    g.setWeaponLoaded(true);
    g.setArtifactLoaded(true);
    weaponstatcontrol();
    g.runEngine();
    return lastPassStatus().ok;
}

// No engine, English, log lines written again.
inline void endBundledState() {
    GlobalState::instance().setEngine({});
    Translator::instance().setLocale(QStringLiteral("en"));
    logger().setSink({});
}
