#pragma once
// For the options panel tests: the bundled catalogue and translations, an engine slot that
// counts its runs, and a fresh program state with the catalogue marked loaded; the shared settle
// lets the panel's coalesced refresh run.
#include <vector>

#include "calculator/panel_fields.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "support/gui_fixture.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"

using guitest::settle;

// How many times the engine ran since the test last set it to 0.
inline int engineRuns = 0;

// Once per test executable: the catalogue with the record files of `characters`, the shipped
// translations and the counting engine. Returns false when the translations did not load.
inline bool loadOptionsPanelEnvironment(const std::vector<const char*>& characters) {
    logger().setSink([](std::string_view) {});
    if (!guitest::loadBundledLists()) return false;
    for (const char* id : characters)
        CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    GlobalState::instance().setEngine([] {
        ++engineRuns;
        buildcalc();
    });
    return Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs"));
}

inline void unloadOptionsPanelEnvironment() {
    GlobalState::instance().setEngine({});
    Translator::instance().setLocale(QStringLiteral("en"));
    logger().setSink({});
}

// Before each test: the state of a fresh start, in English, with the catalogue loaded.
inline void resetOptionsPanelState() {
    delays() = Delays::shortened();
    panelFields() = {};
    Translator::instance().setLocale(QStringLiteral("en"));
    guitest::resetWithCatalogueLoaded();
}
