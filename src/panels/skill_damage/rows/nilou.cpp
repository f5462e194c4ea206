// Nilou (10000070): a hydro sword user whose skill and burst scale on her HP.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows nilouRows() {
    using R = Results;
    using S = Switches;
    // The plunge row is retitled by joining the translated word "Physical" to the standard plunge
    // title.
    const Node normalBlock = group({
        tile(chargedHit(physical),
             {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                      plungeHit(physical).title(
                          joined(tr("Physical"), stdTitle("Plunge Damage", &R::plungeratio))),
                      lowPlunge(physical), highPlunge(physical)})}),
        spacer(),
    });

    const auto hpHit = [](const char* key, double R::*m, AttackKind k) {
        // The "%HP)" ending is given so that the standard title shows HP scaling. Every row made
        // here is hydro, with one HP section.
        return damage(stdTitle(key, m, "%HP)"), {hp(m)}, hydro, k);
    };
    // The skill block is one spaced list with no spacer. Only Luminous Illusion takes the first
    // constellation's 65 bonus.
    const Node skillBlock = spaced({
        hpHit("Dance of Haftkarsvar DMG", &R::niloudancehaftkarsvardmgratio, skill),
        hpHit("Sword Dance 1Hit DMG", &R::nilousworddance1hitdmgratio, skill),
        hpHit("Whirling Steps 1Hit DMG", &R::nilouwhirlingsteps1hitdmgratio, skill),
        hpHit("Sword Dance 2Hit DMG", &R::nilousworddance2hitdmgratio, skill),
        hpHit("Whirling Steps 2Hit DMG", &R::nilouwhirlingsteps2hitdmgratio, skill),
        hpHit("Luminous Illusion DMG", &R::nilouluminousillusiondmgratio, skill)
            .bonus({pick(&S::nilouc1On, 65, 0)}),
        hpHit("Water Wheel DMG", &R::nilouwaterwheeldmgratio, skill),
    });

    // The fourth constellation's bonus, on both burst hits and their Vaporize.
    const Bonuses c4 = {pick(&S::nilouc4On, 50, 0)};
    // The bonus is set before the vaporized variant is made from this row, which is how the
    // variant comes to hold it too.
    const Node dance =
        hpHit("Dance of Abzendegi DMG", &R::niloudanceabzendegidmgratio, burst).bonus(c4);
    const Node aeon = hpHit("Lingering Aeon DMG", &R::niloulingeringaeondmgratio, burst).bonus(c4);
    // Each burst hit is paired with its Vaporize at 2.
    const Node burstBlock =
        group({variantTile(dance, {vaporize(dance, 2)}), variantTile(aeon, {vaporize(aeon, 2)})});

    // The id is followed by one-node normal, skill and burst lists.
    return {"10000070", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
