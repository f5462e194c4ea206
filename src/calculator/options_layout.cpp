/*
 * Builds the options panel's tile list once, in panel order, and walks it to reach every control
 * the panel shows. Each tile holds parts: headings, gaps, tables of control groups and the row of
 * buff-list chips. forEachShownControl skips tiles that tileShown rejects and groups that are gaps
 * or fail groupVisible, so the window and the headless evaluation see the same controls in the
 * same order. The buff chips come from the build state's character, and a tap on one adds or
 * removes that record there.
 */
#include "calculator/options_layout.h"

#include "calculator/buff.h"
#include "calculator/global_state.h"

namespace {

// Keyed on the program-wide variable, which every character change writes.
bool customCharacter(const OptionsContext& c) {
    // Any other value, including "", hides the custom tile.
    return c.s.currentcharacter == "diy";
}

OptionsPart heading(const char* key) {
    return {OptionsPart::Heading, key};
}
OptionsPart gap() {
    return {OptionsPart::Gap};
}
// Without a row name, the table's flow groups get no shared wrapping row.
OptionsPart table(const std::vector<ControlGroup>& (*groups)(), const char* row = nullptr) {
    return {OptionsPart::Table, row, groups};
}

}  // namespace

const std::vector<OptionsTile>& optionsTiles() {
    // A function-local static: built on the first call, and every later call returns the same
    // vector. Only the "custom" tile has a shown function, so the other five are always listed.
    static const std::vector<OptionsTile> tiles{
        {"character",
         "Character",
         true,
         "",
         {table(reactionGroups, "reactionRow"),
          heading("Talents"),
          gap(),
          table(talentGroups),
          heading("Constellation"),
          gap(),
          {OptionsPart::BuffChips},
          table(constellationGroups)}},
        {"weapon", "Weapon", true, "", {heading("Weapon bonus"), table(weaponGroups)}},
        {"artifact",
         "Artifact",
         true,
         "",
         {heading("Artifact Bonus"), table(artifactSetGroups, "artifactBonusRow")}},
        {"party",
         "Usual Buffs",
         false,
         "party_",
         {heading("Elemental Resonance"), table(resonanceGroups), heading("Character Buffs"),
          table(partyMemberGroups), heading("Weapon Buffs"), table(partyWeaponGroups)}},
        {"manual", "Manual Adjusts", false, "", {table(manualAdjustGroups)}},
        {"custom", "diy", true, "", {table(customCharacterGroups)}, customCharacter},
    };
    return tiles;
}

bool tileShown(const OptionsTile& tile, const OptionsContext& c) {
    // A tile with no shown function is always shown.
    return !tile.shown || tile.shown(c);
}

std::vector<Buff> shownBuffChips(const GlobalState& state) {
    // The data-driven chips follow the build state's character, not the switch variable.
    return BuffPool::getSelfConstellationBuff(state.currentCharacter());
}

bool tapBuffChip(GlobalState& state, const Buff& buff, bool selected) {
    if (selected)
        state.addBuff(buff);
    else
        state.removeBuff(buff);
    // Reports what addBuff or removeBuff actually left, not `selected`, so the chip can show the
    // record's real state.
    return state.hasBuff(buff);
}

void forEachShownControl(const OptionsContext& c, const std::vector<Buff>& buffs,
                         const std::function<void(const ShownControl&)>& visit) {
    for (const OptionsTile& tile : optionsTiles()) {
        if (!tileShown(tile, c)) continue;
        for (const OptionsPart& part : tile.parts) {
            if (part.kind == OptionsPart::BuffChips) {
                // Buff chips have no ControlDesc. They are visited where the BuffChips part
                // stands, between the constellation gap and the constellation table.
                for (const Buff& buff : buffs) visit({&tile, nullptr, &buff});
                continue;
            }
            if (part.kind != OptionsPart::Table) continue;
            for (const ControlGroup& g : part.table()) {
                // Gap groups hold no controls, so they are skipped before visibility is even
                // checked.
                if (g.layout == ControlGroup::Gap || !groupVisible(g, c)) continue;
                for (const auto& line : g.lines)
                    for (const ControlDesc& desc : line) visit({&tile, &desc, nullptr});
            }
        }
    }
}
