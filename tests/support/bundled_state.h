#pragma once
// For widget tests on the program's own data: the bundled catalogue (lists, every weapon and set
// record, the default character's record), the translations and the engine, once per test
// executable; and a fresh start on the defaults before each test.
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "support/gui_fixture.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"

// False when the records did not load in time or a translation file is missing. Log lines are
// dropped until endBundledState().
inline bool loadBundledCatalogueAndEngine() {
    logger().setSink([](std::string_view) {});
    const bool listsLoaded = guitest::loadBundledLists();
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
    installEngine();
    return listsLoaded &&
           Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs"));
}

// Short waits, fresh state in English, the catalogue marked loaded (the first pass), the weapon
// preset and one more pass. False when that pass failed.
inline bool startFromDefaults() {
    delays() = Delays::shortened();
    Translator::instance().setLocale(QStringLiteral("en"));
    guitest::resetWithCatalogueLoaded();
    weaponstatcontrol();
    GlobalState::instance().runEngine();
    return lastPassStatus().ok;
}

// No engine, English, log lines written again.
inline void endBundledState() {
    GlobalState::instance().setEngine({});
    Translator::instance().setLocale(QStringLiteral("en"));
    logger().setSink({});
}
