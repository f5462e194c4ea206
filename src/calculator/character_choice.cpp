/*
 * Resolves a character id through CharacterManager and stores it on GlobalState. It then either
 * equips the character's default weapon or, for "diy", only reruns the weapon preset and the
 * engine, and finally switches the theme.
 */
#include "calculator/character_choice.h"

#include <exception>
#include <string>

#include "calculator/build_inputs.h"
#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "utils/logging.h"
#include "utils/theme_switcher.h"

bool selectCharacter(std::string_view id) {
    CharacterManager::Entry character;
    try {
        // Both look-up and loading sit inside the try, so a failure returns before any GlobalState
        // setter runs.
        character = CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    } catch (const std::exception& e) {
        logger().error("select character " + std::string(id) + ": " + e.what());
        return false;
    }
    GlobalState& gs = GlobalState::instance();
    const std::string& characterId = character->entity().id;
    gs.setCurrentCharacter(characterId);
    if (characterId != "diy") {
        equipWeapon(character->defaultWeapon);  // with its record, read now if still queued
    } else {
        weaponstatcontrol();
        gs.runEngine();
    }
    switchTheme(themeId(character->elementType()));
    return true;
}
