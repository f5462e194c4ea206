#pragma once
// For widget tests: turns of the event loop, the bundled catalogue lists, the translations and
// theme, a fresh build with the catalogue marked loaded, and the main window shown. In a
// namespace of its own, so that a test with a helper of the same name still builds.
#include <QCoreApplication>
#include <QTest>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/main_frame.h"
#include "gui/theme.h"
#include "support/state_reset.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

namespace guitest {

// Posted events, then whatever they post in turn: the coalesced refresh of the panels and the
// layouts that follow it.
inline void settle(int turns = 3) {
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A few short waits, for record loads and timers of a few milliseconds.
inline void settleLoads() {
    for (int i = 0; i < 5; ++i) QTest::qWait(5);
}

// The shipped translations and the theme the program falls back to. False when a translation
// file is missing.
inline bool loadTranslationsAndTheme() {
    if (!Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")))
        return false;
    ThemeController::instance().applyFallback();
    return true;
}

// The bundled lists and every weapon and set record (no character record). False when the
// records were not read within 30 seconds.
inline bool loadBundledLists() {
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    return QTest::qWaitFor([] { return WeaponManager::pendingRecordLoads() == 0; }, 30000);
}

// Fresh program state with the three lists marked loaded, as after the program's start.
inline void resetWithCatalogueLoaded() {
    resetProgramState();
    GlobalState& gs = GlobalState::instance();
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
}

// Shows `frame` as a loaded window of `width` × `height` and lets it lay out. False when the
// window was not exposed.
inline bool showLoaded(MainFrame& frame, int width, int height) {
    frame.resize(width, height);
    frame.setLoaded(true);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) return false;
    settle();
    return true;
}

}  // namespace guitest
