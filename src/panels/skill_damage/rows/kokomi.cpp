// Sangonomiya Kokomi (10000054): a hydro healer whose burst adds HP to her attacks.
#include "panels/skill_damage/rows/kokomi.h"

#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

// Worked example: with the switch on, a burst bonus multiplier of 10 and a healing bonus of 20
// give 10 + 0.15 × 20 = 13 percent of HP. With the switch off the result is 0, whatever either
// input is.
Val kokomiNereidRatio(const Val& burstBonusMultiplier) {
    return pick(&Switches::kokominereidascensionOn,
                burstBonusMultiplier + Val(0.15) * &Results::healingbonus, 0);
}

namespace {
// A healing figure: its text line and, under it, a bar of figure / 50 at the damage scale.
Node healing(const char* key, double Results::*figure) {
    // The label is the translated key, then ":(", the figure to one decimal, then ")". The same
    // figure is handed to textLine.
    return group(
        {textLine(tr(key) + ":(" + d1(figure) + ")", figure), barLine(figure, mc::greenAccent400)});
}
}  // namespace

CharacterRows kokomiRows() {
    using R = Results;
    // This is computed once and captured by the lambda below, so every normal hit shares this one
    // HP section.
    const Section n = hp(kokomiNereidRatio(&R::kokominereidsascensionnormalattackdmgratio));
    // The charged attack takes its own burst multiplier, kept apart from the normal hits' one.
    const Section c = hp(kokomiNereidRatio(&R::kokominereidsascensionchargedattackdmgratio));
    const auto normalHitN = [&](int i) {
        // Each normal hit has two sections: its ATK multiplier and the HP section n. While the
        // burst state is off, only the ATK section adds anything.
        return damage(stdTitle(hitKey(i), hitRatio(i)), {atk(hitRatio(i)), n}, hydro, normal);
    };
    const Node normalBlock =
        tile(damage(stdTitle("Charged Attack Damage", &R::chargedatkratio),
                    {atk(&R::chargedatkratio), c}, hydro, charged),
             {spaced({normalHitN(1), normalHitN(2), normalHitN(3), plungeHit(hydro),
                      lowPlunge(hydro), highPlunge(hydro)}),
              damage(tr("Swimming Fish Damage") + ":(30%HP)", {hp(30)}, hydro, other)
                  .when(&Switches::kokomiswimmingfishOn)});

    // This is the extra HP ratio of the kurage while the burst state is on. Otherwise it is 0, and
    // the HP section below adds nothing.
    const Val kurageBonus =
        pick(&Switches::kokominereidascensionOn, &R::kokominereidsascensionkuragedmgbonusratio, 0);
    const Node skillBlock = group({
        damage(stdTitle("Bake Kurage Damage", &R::kokomikuragedmgratio),
               {atk(&R::kokomikuragedmgratio), hp(kurageBonus)}, hydro, skill),
        spacer(),
        healing("Bake Kurage Regeneration", &R::kokomikurageheal),
    });

    const Node burstBlock = group({
        damage(stdTitle("Nereid's Ascension", &R::kokominereidsascensiondmgratio),
               {hp(&R::kokominereidsascensiondmgratio)}, hydro, burst),
        spacer(),
        healing("HP Regeneration Per Hit", &R::kokomiburstheal),
    });

    // The character id comes first, then the normal, skill and burst blocks, each as a one-node
    // list.
    return {"10000054", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
