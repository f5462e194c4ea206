// Lyney (10000084): a pyro bow user whose charged shots leave a Grin-Malkin Hat that explodes.
#include "panels/skill_damage/rows/lyney.h"

#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace lyney {

Val ovationBonus() {
    // Example: with 3 stacks, 60 + 3 × 20 = 120. With the switch off the result is 0, whatever the
    // stack count.
    return pick(&Switches::lyneyconclusiveovationOn,
                60 + Val(&Switches::lyneyconclusiveovationstack) * 20, 0);
}

Val perilousAmount() {
    return pick(&Switches::lyneyperilousperformanceOn, 80, 0);
}

Val propSurplusRatio() {
    // No switch gates this figure. At 0 stacks it is 0, and the title then prints 0.0. Example: 4
    // stacks × a per-stack bonus of 10 = 40.
    return Val(&Switches::lyneypropsurplusstack) * &Results::lyneybewilderinglightsbonusratio;
}

Title bewilderingLightsTitle() {
    // The stack count is printed whole and the base multiplier at its shortest. The surplus part
    // uses the same propSurplusRatio() that feeds the damage section, so the title and the figure
    // agree.
    return tr("Bewildering Lights DMG") + " " + whole(&Switches::lyneypropsurplusstack) +
           tr("stacks") + " " + tr("Prop Surplus") + ":(" +
           shortest(&Results::lyneybewilderinglightsdmgratio) + "% + " + d1(propSurplusRatio()) +
           "%)";
}

}  // namespace lyney

CharacterRows lyneyRows() {
    using R = Results;
    using namespace lyney;
    // The ovation, perilous and strike values are each built once here. All rows below share them
    // through the lambdas and direct use.
    const Val ovation = ovationBonus();
    const Val perilous = perilousAmount();
    const Val strike = &R::lyneypyrotechnicstrikedmgratio;

    // Nearly every row carries the ovation bonus; most of their Vaporize variants do not.
    const auto withOvation = [&](const Node& row) { return row.bonus({ovation}); };
    // The row is vaporized at 1.5 and its bonus list is set to an empty one, so the ovation bonus
    // that withOvation gave the row is not carried into the variant.
    const auto vaporized = [](const Node& row) { return vaporize(row, 1.5).bonus({}); };
    const Node shot = withOvation(
        hit("Charged Aim Shoot Damage", &R::lyneychargedaimshootdmgratio, pyro, charged));
    const Node propArrow =
        withOvation(hit("Prop Arrow DMG", &R::lyneyproparrowdmgratio, pyro, charged));
    // Perilous Performance adds its 80 % of ATK as a section; the Vaporize adds it as a bonus.
    const Node strikeRow = withOvation(damage(stdTitle("Pyrotechnic Strike DMG", strike),
                                              {atk(strike), atk(perilous)}, pyro, charged));
    // Spiritbreath Thorn is counted as an "other" attack, not a charged one, though its row still
    // gets the ovation bonus.
    const Node thorn =
        withOvation(hit("Spiritbreath Thorn DMG", &R::spiritbreaththorndmgratio, pyro, other));
    // This ratio feeds both the title and the section. Example: a strike multiplier of 200 gives
    // 0.8 × 200 = 160.
    const Val reprisedRatio = Val(0.8) * strike;
    // Unlike strikeRow, the perilous amount here is a DMG bonus, not a second ATK section. Ovation
    // is added directly, not through withOvation.
    const Node reprised =
        damage(tr("Pyrotechnic Strike: Reprised DMG") + ":(" + shortest(reprisedRatio) + "%)",
               {atk(reprisedRatio)}, pyro, charged)
            .bonus({perilous, ovation});
    // Order of the block: the main tile with its vaporized shot and the list of normal rows, then
    // the arrow, strike and thorn pairs. The hat's HP lines and the reprised pair follow, and the
    // reprised pair shows only while its switch is on.
    const Node normalBlock = group({
        tile(shot,
             {vaporized(shot),
              spaced({withOvation(normalHit(1, physical)), withOvation(normalHit(2, physical)),
                      withOvation(normalHit(3, physical, "% ×2)")),
                      withOvation(normalHit(4, physical)), withOvation(aimShot()),
                      withOvation(plungeHit(physical)), withOvation(lowPlunge(physical)),
                      withOvation(highPlunge(physical))})}),
        variantTile(propArrow, {vaporized(propArrow)}),
        variantTile(strikeRow, {vaporize(strikeRow, 1.5).bonus({perilous})}),
        variantTile(thorn, {vaporized(thorn)}),
        // The hat's HP: a line of text and a bar of HP / 500 that keeps its width at any scale.
        textLine(tr("Grin-Malkin Hat HP") + ":(" + d1(&R::lyneyhathp) + ")", &R::lyneyhathp),
        barLine(&R::lyneyhathp, mc::grey900, 500, false),
        // Its Vaporize takes the whole Pyrotechnic Strike multiplier and the perilous bonus alone.
        variantTile(reprised, {vaporize(reprised, 1.5).sections({atk(strike)}).bonus({perilous})})
            .when(&Switches::lyneyproparrowreprisedOn),
    });

    const Val lights = &R::lyneybewilderinglightsdmgratio;
    // There are two ATK sections, the base Bewildering Lights multiplier and the Prop Surplus one,
    // matching the two parts printed in the title.
    const Node bewildering = withOvation(
        damage(bewilderingLightsTitle(), {atk(lights), atk(propSurplusRatio())}, pyro, skill));
    // The hat explosion reuses the Pyrotechnic Strike multiplier but counts as a charged attack.
    const Node hatExplosion =
        withOvation(hit("Grin-Malkin Hat Explosive DMG", strike, pyro, charged));
    const Node skillBlock = group({
        variantTile(bewildering, {vaporized(bewildering)}),
        spacer(),
        variantTile(hatExplosion, {vaporized(hatExplosion)}),
    });

    const Node parade = withOvation(hit("Wondrous Trick: Miracle Parade DMG",
                                        &R::lyneywondroustrickmiracleparadedmgratio, pyro, burst));
    const Node firework =
        withOvation(hit("Explosive Firework DMG", &R::lyneyexplosivefireworkdmgratio, pyro, burst));
    // The burst block opens with a spacer, so its first pair sits below a gap.
    const Node burstBlock = group({
        spacer(),
        variantTile(parade, {vaporized(parade)}),
        variantTile(firework, {vaporized(firework)}),
    });

    // The id is followed by one-node normal, skill and burst lists.
    return {"10000084", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
