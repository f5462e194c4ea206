// The Wanderer (10000075): an anemo catalyst user whose skill lifts him into the air, where his
// normal and charged attacks become Kuugo hits.
#include "panels/skill_damage/rows/wanderer.h"

#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace wanderer {

Val kuugoRatio(int hit) {
    return hitRatio(hit) * &Results::wandererkuugofushoudandmgratio / 100;
}

Val kuugoAdditionalRatio(int hit) {
    return kuugoRatio(hit) * 0.4;
}

Val toufukaiRatio() {
    return Val(&Results::chargedatkratio) * &Results::wandererkuugotoufukaidmgratio / 100;
}

}  // namespace wanderer

CharacterRows wandererRows() {
    using R = Results;
    using S = Switches;
    using namespace wanderer;

    const Node normalBlock = group({
        tile(chargedHit(anemo),
             {spaced({normalHit(1, anemo), normalHit(2, anemo), normalHit(3, anemo, "% ×2)"),
                      plungeHit(anemo), lowPlunge(anemo), highPlunge(anemo)})}),
        spacer(),
    });

    // "Kuugo: Fushoudan n-Hit DMG:(k%n-Hit Damage)": the skill's multiplier, then the hit it
    // converts.
    const Val kuugo = &R::wandererkuugofushoudandmgratio;
    const auto kuugoRow = [&](int n, const char* key, const char* closing) {
        return damage(tr(key) + ":(" + shortest(kuugo) + "%" + tr(hitKey(n)) + closing,
                      {atk(kuugoRatio(n))}, anemo, normal);
    };
    const auto additionalRow = [](int n, const char* key) {
        return damage(tr(key) + ":(40%" + tr("Base Damage") + ")", {atk(kuugoAdditionalRatio(n))},
                      anemo, normal);
    };
    const Val toufukai = &R::wandererkuugotoufukaidmgratio;
    const Cond c1 = &S::wandererc1On;
    const Node skillBlock = group({
        spaced(
            {hit("Hanega: Song of the Wind DMG", &R::wandererhanegasongwinddmgratio, anemo, skill),
             kuugoRow(1, "Kuugo: Fushoudan 1-Hit DMG", ")"),
             kuugoRow(2, "Kuugo: Fushoudan 2-Hit DMG", ")"),
             kuugoRow(3, "Kuugo: Fushoudan 3-Hit DMG", "×2)")}),
        spaced({additionalRow(1, "Kuugo: Fushoudan 1-Hit additional DMG"),
                additionalRow(2, "Kuugo: Fushoudan 2-Hit additional DMG"),
                additionalRow(3, "Kuugo: Fushoudan 3-Hit additional DMG")})
            .when(&S::wandererc6On),
        spaced({damage(tr("Kuugo: Toufukai DMG") + ":(" + shortest(toufukai) + "%" +
                           tr("Charged Attack Damage") + ")",
                       {atk(toufukaiRatio())}, anemo, charged)}),
        // The title's ×4 counts the arrows; the row shows one.
        damage(tr("Wind arrow DMG") + when(c1, literal(":(60% ×4)"), literal(":(35% ×4)")),
               {atk(pick(c1, 60, 35))}, anemo, other)
            .when(&S::wanderergalesreverieOn),
    });

    // The burst's five plays show as one; constellation 2 adds 4 % per point of the count.
    const Node burstBlock = group({
        hit("Kyougen: Five Ceremonial Plays DMG", &R::wandererkyougenfiveceremonialplaysdmgratio,
            anemo, burst, "% ×5)")
            .bonus({Bonus(Val(&S::wandererc2value) * 4).when(&S::wandererc2On)}),
        spacer(),
    });

    return {"10000075", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
