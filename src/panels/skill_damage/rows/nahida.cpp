// Nahida (10000073): a dendro catalyst user whose skill hits grow with her mastery.
#include "panels/skill_damage/rows/nahida.h"

#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
Val masteryAbove200() {
    // This is negative below 200 mastery, so every caller checks it is above 0 first. Example: a
    // total mastery of 450 gives 250.
    return Val(&Results::totalem) - 200;
}
}  // namespace

Bonus nahidaIllusoryHeartBonus() {
    const Val pyro = &Switches::nahidapartypyrocount;
    // Two pyro members pick the two-pyro ratio, and any other count picks the one-pyro ratio. The
    // gate then keeps only counts of 1 or 2, so 0 or 3 pyro members give an empty slot.
    return Bonus(pick(pyro == 2, &Results::nahidaillusoryheart2pyrodmgratio,
                      &Results::nahidaillusoryheart1pyrodmgratio))
        .when(Cond(&Switches::nahidaillusoryheartOn) && (pyro == 1 || pyro == 2));
}

Bonus nahidaMasteryBonus() {
    // Example: 450 mastery gives 250 × 0.1 = 25. 1200 mastery gives 1000 × 0.1 = 100, which the
    // cap lowers to 80.
    return Bonus(min(masteryAbove200() * 0.1, 80)).when(masteryAbove200() > 0);
}

Val nahidaMasteryCritRate() {
    // Example: 450 mastery gives 250 × 0.03 = 7.5. The cap of 24 is reached at 1000 mastery, 800
    // above 200.
    return pick(masteryAbove200() > 0, min(masteryAbove200() * 0.03, 24), 0.0);
}

CharacterRows nahidaRows() {
    using R = Results;
    const Node normalBlock = group({
        tile(chargedHit(dendro),
             {spaced({normalHit(1, dendro), normalHit(2, dendro), normalHit(3, dendro),
                      normalHit(4, dendro), plungeHit(dendro), lowPlunge(dendro),
                      highPlunge(dendro)})}),
        spacer(),
    });

    // The Tri-Karma hits: ATK and mastery sections, the burst's and the mastery's bonuses.
    const auto triKarma = [](Title t, const Val& atkRatio, const Val& emRatio) {
        // Every Tri-Karma row adds an ATK section and a mastery section, takes both bonuses, and
        // adds the mastery crit rate.
        return damage(std::move(t), {atk(atkRatio), em(emRatio)}, dendro, skill)
            .bonus({nahidaIllusoryHeartBonus(), nahidaMasteryBonus()})
            .critRate(nahidaMasteryCritRate());
    };
    const Val atkRatio = &R::nahidatrikarmapurificationatkdmgratio;
    const Val emRatio = &R::nahidatrikarmapurificationemdmgratio;
    // The Karmic Oblivion row passes the constants 200 and 400 that its title prints, and shows
    // only while the sixth-constellation switch is on.
    const Node skillBlock = group({
        spaced({hit("All Schemes to Know Press DMG", &R::nahidaallschemesknowpressdmgratio, dendro,
                    skill),
                hit("All Schemes to Know Hold DMG", &R::nahidaallschemesknowholddmgratio, dendro,
                    skill),
                triKarma(tr("Tri-Karma Purification DMG") + ":(" + shortest(atkRatio) + "%ATK+" +
                             shortest(emRatio) + "%EM)",
                         atkRatio, emRatio)}),
        spaced({triKarma(tr("Tri-Karma Purification: Karmic Oblivion DMG") + ":(200%ATK+400%EM)",
                         200, 400)})
            .when(&Switches::nahidac6On),
    });

    // The list for the burst block is empty; no burst rows are given.
    return {"10000073", {normalBlock}, {skillBlock}, {}};
}

}  // namespace skillpanel
