/*
 * Fills the skill damage panel view from the build state. skillPanelView builds one Ctx and sets
 * the three value labels. For each box it then either marks the box absent or calls fillBox.
 * fillBox clears the box, adds a spacer under the title and walks that box's slot order. A frame
 * spacer always adds a gap, while a character slot adds its block only when its id equals the
 * current character. The reactions box takes the shared reaction rows instead, and the normal box
 * ends with the weapon rows.
 */
#include "panels/skill_damage/skill_panel_model.h"

#include <algorithm>
#include <array>
#include <span>

#include "calculator/global_state.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/skill_eval.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {

// A place in a box: a character's block (its index among the character's blocks of that box),
// or, with no id, one of the frame's own spacers, which show whoever the character is.
struct Slot {
    // Null marks a frame spacer; otherwise the id is compared with currentcharacter.
    const char* id;
    // Defaults to 0, so an id listed once shows only its first block. kSkillOrder lists one id
    // twice, with blocks 0 and 1 and a frame spacer between them.
    int block = 0;
};
constexpr Slot kFrameSpacer{nullptr};

// Only slots whose id matches the current character add rows. The order therefore decides where
// the frame spacers fall relative to that character's blocks: an id before kFrameSpacer gets its
// block above that gap, and one after it below.
constexpr Slot kNormalOrder[] = {
    {"10000037"}, {"10000049"}, {"10000002"}, {"10000052"}, kFrameSpacer, {"10000046"},
    {"10000057"}, {"10000051"}, {"10000026"}, {"10000030"}, {"10000058"}, {"10000066"},
    {"10000023"}, {"10000025"}, {"10000060"}, {"10000033"}, {"10000054"}, {"10000069"},
    {"10000070"}, {"10000071"}, {"10000073"}, {"10000042"}, {"10000031"}, {"10000075"},
    {"10000078"}, {"10000079"}, {"10000034"}, {"10000003"}, {"10000082"}, {"10000084"},
    {"10000087"}, {"10000086"}, {"10000089"}, {"10000091"}, {"10000094"}, {"10000096"},
    {"10000098"}, {"diy"}};

constexpr Slot kSkillOrder[] = {
    {"10000037", 0}, kFrameSpacer, {"10000037", 1}, {"10000002"}, {"10000049"}, {"10000052"},
    {"10000046"},    {"10000051"}, {"10000057"},    {"10000026"}, {"10000030"}, {"10000058"},
    {"10000066"},    {"10000023"}, {"10000025"},    {"10000060"}, kFrameSpacer, {"10000033"},
    {"10000054"},    {"10000069"}, {"10000070"},    {"10000071"}, {"10000073"}, {"10000042"},
    {"10000031"},    {"10000075"}, {"10000078"},    {"10000079"}, {"10000034"}, {"10000003"},
    {"10000082"},    {"10000084"}, {"10000087"},    {"10000089"}, {"10000091"}, {"10000094"},
    {"10000096"},    {"10000098"}, {"diy"}};

constexpr Slot kBurstOrder[] = {
    {"10000037"}, {"10000002"}, {"10000049"}, {"10000052"}, {"10000046"}, {"10000051"},
    {"10000030"}, {"10000058"}, {"10000066"}, {"10000023"}, {"10000025"}, {"10000060"},
    {"10000033"}, {"10000054"}, {"10000069"}, {"10000070"}, {"10000042"}, {"10000031"},
    {"10000075"}, {"10000078"}, {"10000079"}, {"10000034"}, {"10000003"}, {"10000082"},
    {"10000084"}, {"10000087"}, {"10000089"}, {"10000086"}, {"10000091"}, {"10000094"},
    {"10000096"}, {"10000098"}, {"diy"}};

// Reactions gets an empty span; fillBox returns before it would walk one.
std::span<const Slot> order(Box b) {
    switch (b) {
        case Box::normal:
            return kNormalOrder;
        case Box::skill:
            return kSkillOrder;
        case Box::burst:
            return kBurstOrder;
        case Box::reactions:
            break;
    }
    return {};
}

const std::vector<Node>* blocksOf(const CharacterRows& rows, Box b) {
    switch (b) {
        case Box::normal:
            return &rows.normal;
        case Box::skill:
            return &rows.skill;
        case Box::burst:
            return &rows.burst;
        case Box::reactions:
            break;
    }
    return nullptr;
}

// Built once and shared by every box and every refresh.
const Node& gap() {
    static const Node g = spacer();
    return g;
}

void fillBox(Box b, const Ctx& c, const PanelEnv& env, BoxView& out) {
    // The box is rebuilt from scratch on each call, so appendRows starts again at the first entry.
    out.count = 0;
    out.title = env.translate(boxTitleKey(b));
    appendRows(gap(), c, env, out);  // under the title
    if (b == Box::reactions) {
        appendRows(reactionRows(), c, env, out);
        return;
    }
    const std::string& id = c.s.currentcharacter;
    // An unknown id leaves blocks null, so the box still gets the frame spacers and, for the
    // normal box, the weapon rows.
    const CharacterRows* rows = findCharacterRows(id);
    const std::vector<Node>* blocks = rows ? blocksOf(*rows, b) : nullptr;
    for (const Slot& slot : order(b)) {
        if (!slot.id) {
            appendRows(gap(), c, env, out);
        } else if (blocks && id == slot.id && slot.block < static_cast<int>(blocks->size())) {
            appendRows((*blocks)[static_cast<std::size_t>(slot.block)], c, env, out);
        }
    }
    if (b == Box::normal) appendRows(weaponRows(), c, env, out);
}

}  // namespace

const char* boxName(Box b) {
    constexpr const char* kNames[] = {"normal", "skill", "burst", "reactions"};
    // Indexed by the enum value, so Box must run 0 to 3 in this order; boxTitleKey relies on the
    // same order.
    return kNames[static_cast<std::size_t>(b)];
}

const char* boxTitleKey(Box b) {
    constexpr const char* kKeys[] = {"Normal ATK DMG Panel", "Elemental Skill Panel",
                                     "Elemental Burst Panel", "Elemental Reactions Panel"};
    return kKeys[static_cast<std::size_t>(b)];
}

// Any id not listed below, including an empty one, shows every box.
bool boxPresent(Box box, std::string_view character) {
    switch (box) {
        case Box::skill:
            return character != "10000086";
        case Box::burst:
            return character != "10000057" && character != "10000026" && character != "10000071" &&
                   character != "10000073";
        case Box::normal:
        case Box::reactions:
            break;
    }
    return true;
}

void skillPanelView(const GlobalState& gs, const Switches& s, const Results& r, const PanelEnv& env,
                    SkillPanelView& out) {
    const Ctx c{gs, s, r};
    out.valueLabels = {env.translate("Non-Crit") + ":", env.translate("Expectation") + ":",
                       env.translate("Crit") + ":"};
    for (Box b : kBoxes) {
        BoxView& box = out.boxes[static_cast<std::size_t>(b)];
        box.present = boxPresent(b, s.currentcharacter);
        // An absent box keeps count 0 so none of its old rows remain; its title is left as it was.
        if (box.present)
            fillBox(b, c, env, box);
        else
            box.count = 0;
    }
}

}  // namespace skillpanel
