/*
 * Builds the build record from the global build state in a fixed order: the character, levels,
 * weapon, sets and enemy, then each switch flagged kRecord under its own name, then for each
 * artifact slot its star, level, main stat name and, for each attribute with a save key, an on
 * flag and a value. RecordBuilder appends without looking keys up, so the member order is exactly
 * the order of the add calls, and the reader must use the same slot key helpers.
 */
#include "utils/build_record_writer.h"

#include <variant>

#include "artifacts/artifact_enums.h"
#include "calculator/global_state.h"
#include "utils/json.h"
#include "variables/switches.h"

namespace {
// A slot's letter is the first character of its type's name, and its number is slot() of that
// type; every per-slot key is built from one of these two.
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

namespace {
// Appends a member whose key is known to be new: the object keeps its members in a vector and
// `out[key]` would search it for every one of the 216.
class RecordBuilder {
public:
    // Reserving the member vector up front keeps the appends from reallocating it.
    RecordBuilder() : out_(Json::object()) { out_.get_ref<Json::object_t&>().reserve(216); }
    template <class T>
    void add(std::string key, T&& value) {
        // Precondition: the key is not already present; nothing here checks, and a repeated key
        // would become a second member.
        out_.get_ref<Json::object_t&>().emplace_back(std::move(key), Json(std::forward<T>(value)));
    }
    Json take() { return std::move(out_); }

private:
    Json out_;
};
}  // namespace

Json exportdata() {
    const GlobalState& gs = GlobalState::instance();
    RecordBuilder b;
    b.add("character", gs.currentCharacter());
    b.add("level", gs.level());
    b.add("normalatklv", gs.natkLv());
    b.add("eskilllv", gs.eskillLv());
    b.add("eburstlv", gs.eburstLv());
    b.add("Constellation", gs.cons());
    b.add("weapon", gs.weaponSelect());
    b.add("weaponlv", gs.weaponLv());
    b.add("weaponref", gs.weaponRef());
    b.add("artifactAselect", gs.artifactSetA());
    b.add("artifactBselect", gs.artifactSetB());
    b.add("enemylv", gs.enemyLevel());
    b.add("enemydefinput", gs.enemyDefence());
    b.add("enemytype", gs.enemyType());

    const Switches& sw = switches();
    for (const SwitchInfo& var : kSwitchInfo) {
        if (!(var.flags & kRecord)) continue;
        // Each entry holds a pointer to one Switches member inside a variant; visiting it reads
        // that member, so the record keeps the member's own type.
        std::visit([&](auto member) { b.add(std::string(var.name), sw.*member); }, var.member);
    }

    for (int i = 0; i < static_cast<int>(kArtifactTypeCount); ++i) {
        const ArtifactAttribute& piece = gs.getArtifactAttribute(kArtifactTypes[i]);
        b.add(slotStarKey(i), piece.star);
        b.add(slotLevelKey(i), piece.level);
        b.add(slotMainStatKey(i), std::string(info(piece.mainAttr).name));
        for (ArtifactAttr a : allArtifactAttrs()) {
            const std::string_view suffix = info(a).saveKey;
            // Attributes with an empty save key are left out of the record.
            if (suffix.empty()) continue;
            b.add(subStatOnKey(i, suffix), piece.isAttrOn(a));
            b.add(subStatValueKey(i, suffix), piece.getAttrValue(a));
        }
    }
    return b.take();
}

std::string exportdataText() { return exportdata().dump(); }
