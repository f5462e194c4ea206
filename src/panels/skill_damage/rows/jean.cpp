// Jean (10000003): an anemo sword user who heals with her burst and her normal attacks.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows jeanRows() {
    using R = Results;
    using S = Switches;

    // The normal tile's title row is the summed five-hit physical string, and the single hits,
    // charged attack and plunges are beneath it.
    const Node normalBlock = group({
        tile(normalLoop({1, 2, 3, 4, 5}, physical),
             {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                      normalHit(4, physical), normalHit(5, physical), chargedHit(physical),
                      plungeHit(physical), lowPlunge(physical), highPlunge(physical)})}),
        // Wind Companion: a normal hit may heal the party by 15 % of her ATK.
        healRow("Wind Companion Healing", Val(&R::totalatk) * 0.15, literal("(15%ATK)"))
            .when(&S::jeanwindcompanionOn),
    });

    const Node skillBlock = spaced({
        hit("Gale Blade DMG", &R::jeangalebladedmgratio, anemo, skill)
            .bonus({pick(&S::jeangalebladedmgOn, 40, 0)}),
    });

    // Both healing rows take an ATK multiplier plus a flat amount from the results, while the two
    // damage rows are plain anemo burst hits.
    const Node burstBlock = spaced({
        hit("Dandelion Breeze Burst DMG", &R::jeandandelionbreezeburstdmgratio, anemo, burst),
        hit("Dandelion Breeze Field DMG", &R::jeandandelionbreezefielddmgratio, anemo, burst),
        healRow("Field Activation Healing", atk(&R::jeanfieldactivationhealingratio),
                &R::jeanfieldactivationhealingfixratio),
        healRow("Field Continuous Regeneration", atk(&R::jeancontinuousregenerationratio),
                &R::jeancontinuousregenerationfixratio),
    });

    // The rows are returned as Jean's id with the normal, skill and burst blocks.
    return {"10000003", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
