#pragma once
// For the options panel tests: the bundled catalogue and translations, an engine slot that
// counts its runs, a fresh program state with the catalogue marked loaded, and a settle that
// lets the panel's coalesced refresh run.
#include <QCoreApplication>
#include <QTest>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "calculator/panel_fields.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "support/state_reset.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// How many times the engine ran since the test last set it to 0.
inline int engineRuns = 0;

// Once per test executable: the catalogue with the record files of `characters`, the shipped
// translations and the counting engine. Returns false when the translations did not load.
inline bool loadOptionsPanelEnvironment(const std::vector<const char*>& characters) {
    logger().setSink([](std::string_view) {});
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    if (!QTest::qWaitFor([] { return WeaponManager::pendingRecordLoads() == 0; }, 30000))
        return false;
    for (const char* id : characters)
        CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    GlobalState::instance().setEngine([] {
        ++engineRuns;
        buildcalc();
    });
    return Translator::instance().loadFolder(base + QStringLiteral("/langs"));
}

inline void unloadOptionsPanelEnvironment() {
    GlobalState::instance().setEngine({});
    Translator::instance().setLocale(QStringLiteral("en"));
    logger().setSink({});
}

// Before each test: the state of a fresh start, in English, with the catalogue loaded.
inline void resetOptionsPanelState() {
    delays() = Delays::shortened();
    resetProgramState();
    panelFields() = {};
    Translator::instance().setLocale(QStringLiteral("en"));
    auto& g = GlobalState::instance();
    g.setCharacterLoaded(true);
    g.setWeaponLoaded(true);
    g.setArtifactLoaded(true);
}
