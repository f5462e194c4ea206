// Fischl (10000031): an electro bow user whose raven Oz and talents add hits of their own.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows fischlRows() {
    using R = Results;
    using S = Switches;
    // The normal tile's electro charged row and the Stellar Predator row both use this shot
    // multiplier.
    const Val shotRatio = &R::fischlchargedaimshootdmgratio;
    // The Raven joint-attack row, a flat 22% ATK physical normal hit, shows only while the first
    // constellation switch is on.
    const Node normalBlock = group({
        tile(normalLoop({1, 2, 3, 4, 5}, physical),
             {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                      normalHit(4, physical), normalHit(5, physical), aimShot(),
                      plungeHit(physical), lowPlunge(physical), highPlunge(physical),
                      hit("Charged Aim Shoot Damage", shotRatio, electro, charged)})}),
        spacer(),
        spaced({damage(tr("Raven eyes Joint attack DMG") + ":(22%)", {atk(22)}, physical, normal)})
            .when(&S::fischlc1On),
    });

    const Val summoning = &R::fischlozsummoningdmgratio;
    // This builds a fixed-ratio electro skill row whose title appends the given ratio text
    // verbatim.
    const auto extra = [](const char* key, const char* ratioText, double ratio) {
        return damage(tr(key) + ratioText, {atk(ratio)}, electro, skill);
    };
    const Node skillBlock = group({
        hit("Oz’s ATK DMG", &R::fischlozatkdmgratio, electro, skill),
        spacer(),
        // The second constellation adds 200 % to the summoning hit; the title keeps the talent's.
        damage(stdTitle("Oz’s Summoning DMG", summoning),
               {atk(pick(&S::fischlc2On, summoning + 200, summoning))}, electro, skill),
        spacer(),
        // A charged shot at Oz: 152.7 % of the shot, as a skill hit.
        spaced(
            {damage(tr("Stellar Predator DMG") + ":(152.7%" + tr("Charged Aim Shoot Damage") + ")",
                    {atk(shotRatio * 152.7 / 100)}, electro, skill)})
            .when(&S::fischlstellarpredatorOn),
        spaced({extra("Undone Be Thy Sinful Hex DMG", ":(80%)", 80)}).when(&S::fischlundonehexOn),
        spaced({extra("Oz’s Joint attack DMG", ":(30%)", 30)}).when(&S::fischlc6On),
    });

    // The fourth constellation adds a 222% ATK electro burst row after the Falling Thunder hit.
    const Node burstBlock = group({
        hit("Falling Thunder DMG", &R::fischlfallingthunderdmgratio, electro, burst),
        spacer(),
        spaced({damage(tr("Additional DMG") + ":(222%)", {atk(222)}, electro, burst)})
            .when(&S::fischlc4On),
    });

    // The rows are returned as Fischl's id with the normal, skill and burst blocks.
    return {"10000031", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
