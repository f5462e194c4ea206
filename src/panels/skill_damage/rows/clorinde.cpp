// Clorinde (10000098): an electro sword user whose skill-state attacks and burst bonus follow her
// Bond of Life.
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using R = Results;
// Every Bond of Life threshold below compares against this percentage result, with 100 as the
// boundary and 0 as the lowest tier.
Val bond() {
    return &R::lifebondpercent;
}
}  // namespace

// Swift Hunt takes the first multiplier from a Bond of 100 upward and the second below it; for
// example, 100 picks dmg1 and 99.9 picks dmg2.
Val clorindeSwiftHunt() {
    return pick(bond() >= 100, &R::clorindeswifthuntdmg1ratio, &R::clorindeswifthuntdmg2ratio);
}

// There are three tiers. A Bond of exactly 0 takes dmg1, so a zero Bond never reaches the inner
// pick. A Bond of 100 or more takes dmg3, and anything between takes dmg2.
Val clorindeImpaleNight() {
    return pick(
        bond() == 0, &R::clorindeimpalenightdmg1ratio,
        pick(bond() >= 100, &R::clorindeimpalenightdmg3ratio, &R::clorindeimpalenightdmg2ratio));
}

// While the Last Lightfall Bond switch is on, the bonus is twice the Bond percentage, capped at
// 200 from 100 upward. A Bond of 60 gives 120, a Bond of 150 gives 200, and the bonus is 0 while
// the switch is off.
Val clorindeBondBonus() {
    return pick(&Switches::clorindelastlightfallbondOn, pick(bond() < 100, Val(2) * bond(), 200),
                0);
}

CharacterRows clorindeRows() {
    const Node normalBlock = group({
        tile(damage(dec2Title("Charged Attack Damage", &R::chargedatkratio),
                    {atk(&R::chargedatkratio)}, physical, charged),
             {spaced({normalHit(1, physical), normalHit(2, physical),
                      normalHit(3, physical, "% ×2)"), normalHit(4, physical, "% ×3)"),
                      normalHit(5, physical), plungeHit(physical), lowPlunge(physical),
                      highPlunge(physical)})}),
        spacer(),
    });

    // The skill state's attacks count as normal attacks.
    const Node skillBlock = group({
        spaced({hit("Swift Hunt DMG", clorindeSwiftHunt(), electro, normal),
                hit("Impale the Night DMG", clorindeImpaleNight(), electro, normal),
                hit("Surging Blade DMG", &R::surgingbladedmgratio, electro, skill)}),
        damage(tr("Glimbright Shade DMG") + ":(200%)", {atk(200)}, electro, normal)
            .when(&Switches::clorindeglimbrightshadedmgOn),
    });

    // Five hits of one multiplier; only the first and the fourth take the flat reaction additions.
    const Val ratio = &R::clorindelastlightfalldmgratio;
    // This one bonus goes on every loop entry and on the single Last Lightfall row, so both show
    // the same Bond figure.
    const Bonuses bonus{clorindeBondBonus()};
    const Entry lightfall = entry({atk(ratio)}).bonus(bonus);
    // The loop sums the five entries in hit order under one electro burst title. The single-hit
    // row in the tile beneath it shows one of them.
    const Node whole = loop(tr("Last Lightfall whole DMG") + ":",
                            {lightfall, lightfall.ignoringReaction(), lightfall.ignoringReaction(),
                             lightfall, lightfall.ignoringReaction()},
                            electro, burst);
    const Node burstBlock = group({
        tile(whole, {spaced({hit("Last Lightfall DMG", ratio, electro, burst).bonus(bonus)})})
            .open(),
        spacer(),
    });
    // The rows are returned as the character id followed by the normal, skill and burst blocks.
    return {"10000098", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
