#include "calculator/build_inputs.h"

#include "calculator/global_state.h"
#include "calculator/switch_presets.h"

void equipWeapon(std::string id) {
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
