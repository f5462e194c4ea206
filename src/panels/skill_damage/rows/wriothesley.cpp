// Wriothesley (10000086): a cryo catalyst user. His skill shows in his normal attacks (Icefang
// Rush scales them), so he has no skill box. His Melt variants are titled in blue.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using S = Switches;
Cond plea() {
    return &S::wriothesleypleajusticeOn;
}
// The icicle crit bonuses need both switches; the rebuke icicle switch on its own yields 0.
Cond icicle() {
    return plea() && &S::wriothesleyrebukeicicleOn;
}
}  // namespace

// Under the plea this gives 200 with the rebuke bonus switch on and 50 with it off; without the
// plea it gives 0, whatever that switch says.
Val wriothesleyRebukeBonus() {
    return pick(plea(), pick(&S::wriothesleyrebukebonusOn, 200, 50), 0);
}

Val wriothesleyIcicleCritRate() {
    return pick(icicle(), 10.0, 0.0);
}

Val wriothesleyIcicleCritDamage() {
    return pick(icicle(), 80.0, 0.0);
}

// With Icefang Rush on, hit n's multiplier is scaled by the enhanced multiplier over 100, so a 50
// % hit with 150 becomes 75. With it off, the plain multiplier is used.
Val wriothesleyFistRatio(int hit) {
    return pick(&S::wriothesleyicefangrushOn,
                hitRatio(hit) * &Results::wriothesleyenhancedrepellingfistdmgratio / 100,
                hitRatio(hit));
}

// The text form of wriothesleyFistRatio: with ending "%)", a 50 % hit reads ":(50% ×150%)" with
// Icefang Rush on and ":(50%)" with it off.
Title wriothesleyFistTitle(int hit, const char* ending) {
    return literal(":(") + shortest(hitRatio(hit)) +
           when(&S::wriothesleyicefangrushOn,
                literal("% ×") + shortest(&Results::wriothesleyenhancedrepellingfistdmgratio)) +
           ending;
}

// 40 per reckoning stack while the wolfbite switch is on, so 3 stacks give 120; 0 otherwise.
Val wriothesleyWolfbiteBonus() {
    return pick(&S::wriothesleydarkgoldwolfbiteOn, Val(40) * &S::wriothesleyreckoningsinstack, 0);
}

CharacterRows wriothesleyRows() {
    using R = Results;
    const auto blueMelt = [](const Node& row) { return melt(row, 1.5).colour(mc::blue); };

    // The title switches to Vaulting Fist under the plea, but the damage stays the charged attack
    // multiplier, carrying the rebuke bonus and the icicle crit figures.
    const Node fist =
        damage(when(plea(), tr("Rebuke: Vaulting Fist DMG"), tr("Charged Attack Damage")) + ":(" +
                   shortest(&R::chargedatkratio) + "%)",
               {atk(&R::chargedatkratio)}, cryo, charged)
            .bonus({wriothesleyRebukeBonus()})
            .critRate(wriothesleyIcicleCritRate())
            .critDamage(wriothesleyIcicleCritDamage());
    const auto fistHit = [](int n, const char* ending = "%)") {
        return damage(tr(hitKey(n)) + wriothesleyFistTitle(n, ending),
                      {atk(wriothesleyFistRatio(n))}, cryo, normal);
    };
    const auto fistEntry = [](int n) { return entry({atk(wriothesleyFistRatio(n))}); };
    // One string: hit 4 lands twice.
    const Node string =
        loop(loopTitle(),
             {fistEntry(1), fistEntry(2), fistEntry(3), fistEntry(4), fistEntry(4), fistEntry(5)},
             cryo, normal);
    const Node normalBlock = group({
        tile(fist, {blueMelt(fist), hit("Addtional icicle DMG", &R::chargedatkratio, cryo, charged)
                                        .when(&S::wriothesleyrebukeicicleOn)}),
        tile(string, {spaced({fistHit(1), fistHit(2), fistHit(3), fistHit(4, "% ×2)"), fistHit(5),
                              plungeHit(cryo), lowPlunge(cryo), highPlunge(cryo)})}),
    });

    const Node wolfbite =
        hit("Darkgold Wolfbite DMG", &R::wriothesleydarkgoldwolfbitedmgratio, cryo, burst, "% ×5)")
            .bonus({wriothesleyWolfbiteBonus()});
    const Node blade = hit("Surging Blade DMG", &R::surgingbladedmgratio, cryo, burst);
    // The skill column is left empty. Both burst rows get a Melt variant at factor 1.5 with a blue
    // title.
    return {"10000086",
            {normalBlock},
            {},
            {group({variantTile(wolfbite, {blueMelt(wolfbite)}),
                    variantTile(blade, {blueMelt(blade)})})}};
}

}  // namespace skillpanel
