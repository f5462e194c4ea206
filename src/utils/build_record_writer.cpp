#include "utils/build_record_writer.h"

#include <variant>

#include "artifacts/artifact_enums.h"
#include "calculator/global_state.h"
#include "utils/json.h"
#include "variables/switches.h"

namespace {
char slotLetter(int slotIndex) { return info(kArtifactTypes[slotIndex]).name[0]; }
std::string slotNumber(int slotIndex) { return std::to_string(slot(kArtifactTypes[slotIndex])); }
}  // namespace

std::string slotStarKey(int i) { return std::string(1, slotLetter(i)) + "star"; }
std::string slotLevelKey(int i) { return std::string(1, slotLetter(i)) + "lv"; }
std::string slotMainStatKey(int i) { return "artifact" + slotNumber(i) + "mainstatcat"; }
std::string subStatOnKey(int i, std::string_view suffix) {
    return "stat" + slotNumber(i) + std::string(suffix) + "On";
}
std::string subStatValueKey(int i, std::string_view suffix) {
    return "stat" + slotNumber(i) + std::string(suffix);
}

Json exportdata() {
    const GlobalState& gs = GlobalState::instance();
    Json out = Json::object();
    out["character"] = gs.currentCharacter();
    out["level"] = gs.level();
    out["normalatklv"] = gs.natkLv();
    out["eskilllv"] = gs.eskillLv();
    out["eburstlv"] = gs.eburstLv();
    out["Constellation"] = gs.cons();
    out["weapon"] = gs.weaponSelect();
    out["weaponlv"] = gs.weaponLv();
    out["weaponref"] = gs.weaponRef();
    out["artifactAselect"] = gs.artifactSetA();
    out["artifactBselect"] = gs.artifactSetB();
    out["enemylv"] = gs.enemyLevel();
    out["enemydefinput"] = gs.enemyDefence();
    out["enemytype"] = gs.enemyType();

    const Switches& sw = switches();
    for (const SwitchInfo& var : kSwitchInfo) {
        if (!(var.flags & kRecord)) continue;
        std::visit([&](auto member) { out[std::string(var.name)] = sw.*member; }, var.member);
    }

    for (int i = 0; i < static_cast<int>(kArtifactTypeCount); ++i) {
        const ArtifactAttribute& piece = gs.getArtifactAttribute(kArtifactTypes[i]);
        out[slotStarKey(i)] = piece.star;
        out[slotLevelKey(i)] = piece.level;
        out[slotMainStatKey(i)] = std::string(info(piece.mainAttr).name);
        for (ArtifactAttr a : allArtifactAttrs()) {
            const std::string_view suffix = info(a).saveKey;
            if (suffix.empty()) continue;
            out[subStatOnKey(i, suffix)] = piece.isAttrOn(a);
            out[subStatValueKey(i, suffix)] = piece.getAttrValue(a);
        }
    }
    return out;
}

std::string exportdataText() { return exportdata().dump(); }
