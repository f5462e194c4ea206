// The manual adjustments (a switch and an amount per statistic) and the five talent multipliers
// of the custom character. The fields show and edit the stored field texts, which the build
// record reader also writes.
#include "calculator/options_controls.h"
#include "calculator/options_label_pieces.h"

using namespace optlabel;

namespace {

using Line = std::vector<ControlDesc>;

// A switch chip bound by name to a bool switch: no field, flags or couplings, so a tap only flips
// that switch.
ControlDesc toggle(Label label, const char* var) {
    return ControlDesc{ControlKind::SwitchChip, std::move(label), var};
}

// For a NumberField, `value` is the maximum count of digits, so maxLength 4 allows at most 9999.
// Flags stay 0. `field` names the PanelFields member that holds the text the field shows, which
// the build record reader also writes.
ControlDesc amount(Label label, const char* var, int maxLength, const char* field) {
    return ControlDesc{ControlKind::NumberField, std::move(label), var, maxLength, 0, field};
}

// One line of two controls with the same label. The fixed chip is always selected, and a tap on it
// only recomputes. The decimal field gets value 0 because its filter alone limits its length, to
// six digits before the point and two after.
Line multiplier(const char* key, const char* var, const char* field) {
    return {ControlDesc{ControlKind::FixedChip, {K(key), A("%")}},
            ControlDesc{ControlKind::DecimalField, {K(key), A("%")}, var, 0, 0, field}};
}

}  // namespace

// A single column group with no set, weapon, gate or character condition, so it shows whenever its
// tile does. Each line pairs a switch with its amount, two pairs per line, except the last line,
// which holds only Energy Recharge. The field lengths differ: Crit Rate and the resistance
// decrease take two digits, flat ATK and basic ATK four, the rest three.
const std::vector<ControlGroup>& manualAdjustGroups() {
    static const std::vector<ControlGroup> table{ControlGroup{
        "manual",
        ControlGroup::Column,
        {
            {toggle({K("ATK")}, "manualatkOn"),
             amount({K("Bonus atk"), A(":")}, "manualatk", 4, "manualAtkController"),
             toggle({K("Crit Rate"), A("%")}, "manualCRpercentOn"),
             amount({K("Bonus Crit Rate"), A("%:")}, "manualCRpercent", 2,
                    "manualCrPercentController")},
            {toggle({K("ATK"), A("%")}, "manualatkpercentOn"),
             amount({K("Bonus atk"), A("%:")}, "manualatkpercent", 3, "manualAtkPercentController"),
             toggle({K("Crit Damage"), A("%")}, "manualCDpercentOn"),
             amount({K("Bonus Crit Damage"), A("%:")}, "manualCDpercent", 3,
                    "manualCdPercentController")},
            {toggle({K("EM")}, "manualEMOn"),
             amount({K("Bonus EM"), A(":")}, "manualEM", 3, "manualEmController"),
             toggle({K("Damage Bonus"), A("%")}, "manualDMGpercentOn"),
             amount({K("Damage Bonus"), A("%:")}, "manualDMGpercent", 3,
                    "manualDmgPercentController")},
            {toggle({K("RES debuff")}, "manualresdebuffOn"),
             amount({K("Enemy Res Decrease"), A(":")}, "manualresdebuff", 2,
                    "manualResDebuffController"),
             toggle({K("Basic ATK")}, "manualbasicatkOn"),
             amount({K("Bonus basic atk"), A(":")}, "manualbasicatk", 4,
                    "manualBasicAtkController")},
            {toggle({K("HP"), A("%")}, "manualhppercentOn"),
             amount({K("Bonus hp"), A("%:")}, "manualhppercent", 3, "manualHpPercentController"),
             toggle({K("DEF"), A("%")}, "manualdefpercentOn"),
             amount({K("Bonus def"), A("%:")}, "manualdefpercent", 3,
                    "manualDefPercentController")},
            {toggle({K("Energy Recharge"), A("%")}, "manualERpercentOn"),
             amount({K("Bonus ER"), A("%:")}, "manualERpercent", 3, "manualErPercentController")},
        }}};
    return table;
}

const std::vector<ControlGroup>& customCharacterGroups() {
    // Five lines, one per talent kind. The group has no conditions of its own; it appears only
    // through the custom tile, which is shown only while the character is "diy".
    static const std::vector<ControlGroup> table{ControlGroup{
        "diy",
        ControlGroup::Column,
        {
            multiplier("Normal Attack DMG", "manualnormalatk", "diyNormalAtkController"),
            multiplier("Charged Attack DMG", "manualchargedatk", "diyChargedAtkController"),
            multiplier("Plunge Damage", "manualplungeatk", "diyPlungeAtkController"),
            multiplier("Elemental Skill DMG", "manualelementalskill", "diySkillController"),
            multiplier("Elemental Burst DMG", "manualelementalburst", "diyBurstController"),
        }}};
    return table;
}
