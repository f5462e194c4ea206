// Yae Miko (10000058): an electro catalyst user; every hit of hers is electro.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows yaeRows() {
    using R = Results;
    const Node normalBlock =
        tile(hit("Charged Attack Damage", &R::chargedatkratio, electro, charged),
             {spaced({normalHit(1, electro), normalHit(2, electro), normalHit(3, electro),
                      plungeHit(electro), lowPlunge(electro), highPlunge(electro)})});

    // The sixth constellation makes Sesshou Sakura ignore 60 % of the enemy's DEF; the row
    // passes the option either way.
    const Node skillRow =
        hit("Yakan Evocation: Sesshou Sakura DMG", &R::yaesesshousakuralvdmgratio, electro, skill)
            .ignoreDef(pick(&Switches::yaec6On, 60, 0));

    const Node burstBlock = spaced(
        {hit("Great Secret Art:Tenko Kenshin DMG", &R::yaetenkokenshindmgratio, electro, burst),
         hit("Tenko Thunderbolt DMG", &R::yaetenkothunderboltdmgratio, electro, burst)});

    return {"10000058", {normalBlock}, {skillRow}, {burstBlock}};
}

}  // namespace skillpanel
