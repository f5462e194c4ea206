// The character tile's tables: the reaction row, which follows the current character's element,
// and the talent and constellation blocks of the three groups of characters in tile order.
#include "calculator/buff.h"
#include "calculator/options_own_buffs.h"
#include "calculator/options_table_builders.h"
#include "utils/json.h"

using namespace optbuild;

namespace {

// The custom character can take either reaction.
bool electroOrCustom(Ctx c) {
    return c.element == "electro" || c.s.currentcharacter == "diy";
}
bool dendroOrCustom(Ctx c) {
    return c.element == "dendro" || c.s.currentcharacter == "diy";
}

ControlGroup reaction(const char* id, ControlDesc chip, bool (*when)(Ctx)) {
    ControlGroup g{id, ControlGroup::Flow, {{std::move(chip)}}};
    g.when = when;
    return g;
}

std::vector<ControlGroup> joined(std::vector<ControlGroup> OwnBuffBlocks::*part) {
    std::vector<ControlGroup> out;
    for (OwnBuffBlocks blocks : {ownBuffsFirstGroup(), ownBuffsSecondGroup(), ownBuffsThirdGroup()})
        for (ControlGroup& g : blocks.*part) out.push_back(std::move(g));
    return out;
}

}  // namespace

const std::vector<ControlGroup>& reactionGroups() {
    static const std::vector<ControlGroup> table{
        reaction("aggravate", tinted(Tint::Electro, sw({K("Aggravate On")}, "aggravateOn")),
                 electroOrCustom),
        reaction("spread", tinted(Tint::Dendro, sw({K("Spread On")}, "spreadOn")), dendroOrCustom),
    };
    return table;
}

const std::vector<ControlGroup>& talentGroups() {
    static const std::vector<ControlGroup> table = joined(&OwnBuffBlocks::talents);
    return table;
}

const std::vector<ControlGroup>& constellationGroups() {
    static const std::vector<ControlGroup> table = joined(&OwnBuffBlocks::constellations);
    return table;
}

std::string buffChipLabel(const Buff& buff, const Translate& tr) {
    const Json& params = buff.displayParams();
    const auto message = params.find("message");
    // The pool requires a message of every chip record; a record shown without one still gets
    // a name the player can tell apart.
    if (message == params.end()) return buff.id;
    return tr(message->is_string() ? message->get<std::string>() : message->dump());
}
