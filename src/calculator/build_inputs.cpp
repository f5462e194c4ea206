#include "calculator/build_inputs.h"

#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

void equipWeapon(std::string id) {
    // The records are read one per event-loop turn after the start; a weapon equipped before its
    // turn came would count from its list entry (no level rows: no base ATK) until the next change.
    try {
        const WeaponManager::Entry weapon = WeaponManager::getWeapon(id);
        if (!weapon->loaded) WeaponManager::loadFromRemote(weapon);
    } catch (const std::exception& e) {
        logger().error("load weapon record exception: " + id + ": " + e.what());
    }
    GlobalState& gs = GlobalState::instance();
    gs.setWeaponSelect(std::move(id));
    weaponstatcontrol();
    gs.runEngine();
}

void chooseArtifactSet(SetSide side, std::string key) {
    GlobalState& gs = GlobalState::instance();
    // The preset keeps its own copy of the key; take it before the field takes the string.
    const std::string presetKey = key;
    if (side == SetSide::A) {
        gs.setArtifactSetA(std::move(key));
        artifactstatcontrol("A", presetKey);
    } else {
        gs.setArtifactSetB(std::move(key));
        artifactstatcontrol("B", presetKey);
    }
    gs.runEngine();
}
