// Neuvillette (10000087): a hydro catalyst user whose Equitable Judgment scales on HP and on the
// Heir stacks. His reaction variants are titled in blue.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
double heirMultiplier(const Ctx& c) {
    // The stack count is read straight from the state. Any value outside 0–2, negative ones
    // included, falls to the default. Example: 3 stacks give 1.6.
    switch (c.s.neuvilletteheirstack) {
        case 0:
            return 1;
        case 1:
            return 1.1;
        case 2:
            return 1.25;
        default:
            return 1.6;
    }
}
}  // namespace

Val neuvilletteHeirMultiplier() {
    // The helper is wrapped through fn, so its value comes from the state the row is computed
    // with.
    return fn(heirMultiplier);
}

Val neuvilletteJudgmentCritDamage() {
    // Example: 3 stacks with the switch on give 14 × 3 = 42.
    return pick(&Switches::neuvilletteequitablejudgmentOn,
                Val(14) * &Switches::neuvilletteheirstack, 0);
}

CharacterRows neuvilletteRows() {
    using R = Results;
    const Val heir = neuvilletteHeirMultiplier();
    const Val judgmentCD = neuvilletteJudgmentCritDamage();
    // Each variant is vaporized at 2 and coloured blue, and blueTile pairs a row with that
    // variant.
    const auto blue = [](const Node& row) { return vaporize(row, 2).colour(mc::blue); };
    const auto blueTile = [&](const Node& row) { return variantTile(row, {blue(row)}); };

    // The titles print the bare multiplier and 10%HP; the sections carry the Heir multiplier.
    const Val judgmentRatio = &R::neuvillettechargedattackequitablejudgmentdmgratio;
    // The title prints the bare ratio, while the section multiplies it by the Heir factor.
    // Example: a ratio of 100 with 2 stacks gives a section of 125 percent of HP.
    const Node judgment =
        damage(tr("ChargedAttack:Equitable Judgment DMG") + ":(" + shortest(judgmentRatio) + "%HP)",
               {hp(judgmentRatio * heir)}, hydro, charged)
            .critDamage(judgmentCD);
    // Example: with 3 stacks, the section is 10 × 1.6 = 16 percent of HP, while the title still
    // shows 10%HP.
    const Node current =
        damage(tr("Additional Current DMG") + ":(10%HP)", {hp(Val(10) * heir)}, hydro, charged)
            .critDamage(judgmentCD);
    // The judgment's blue variant is retitled with a Vaporize title ending in "%HP)", since its
    // scaling is on HP.
    const Node normalBlock = group({
        tile(judgment,
             {blue(judgment).title(reactionTitle(Reaction::vaporize, 2, "%HP)")),
              spaced({normalHit(1, hydro), normalHit(2, hydro), normalHit(3, hydro, "% ×2)"),
                      hit("Charged Attack Damage", &R::chargedatkratio, hydro, charged),
                      plungeHit(hydro), lowPlunge(hydro), highPlunge(hydro)})}),
        blueTile(current).when(&Switches::neuvillettecurrentOn),
    });

    // key ":(" ratio "%HP)", one HP section.
    const auto onHp = [](const char* key, double R::*ratio, AttackKind kind) {
        // The element is always hydro here, and the HP section takes the same ratio that the title
        // prints.
        return damage(tr(key) + ":(" + shortest(ratio) + "%HP)", {hp(ratio)}, hydro, kind);
    };
    const Node tears =
        onHp("O Tears, I Shall Repay DMG", &R::neuvilletteotearsrepaydmgratio, skill);
    // The thorn uses the plain hit row, not onHp.
    const Node thorn = hit("Spiritbreath Thorn DMG", &R::spiritbreaththorndmgratio, hydro, skill);
    const Node tides =
        onHp("O Tides, I Have Returned DMG", &R::neuvilletteotidesreturneddmgratio, burst);
    // The waterfall has a standard title and one HP section, unlike the two onHp rows.
    const Node waterfall = damage(stdTitle("Waterfall DMG", &R::neuvillettewaterfalldmgratio),
                                  {hp(&R::neuvillettewaterfalldmgratio)}, hydro, burst);

    // The skill and burst groups are built in place, each as two blue-variant tiles.
    return {"10000087",
            {normalBlock},
            {group({blueTile(tears), blueTile(thorn)})},
            {group({blueTile(tides), blueTile(waterfall)})}};
}

}  // namespace skillpanel
