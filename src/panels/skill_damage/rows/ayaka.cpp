// Kamisato Ayaka (10000002): a cryo sword user whose Hyouka infusion turns her attacks cryo.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows ayakaRows() {
    using R = Results;
    // The infusion decides every row of the normal tile; the box has no Melt row either way.
    const Elem e = pick(&Switches::ayakahyoukaOn, cryo, physical);
    const Node normalBlock =
        tile(hit("Charged Attack Damage", &R::chargedatkratio, e, charged, "% ×3)"),
             {spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e, "% ×3)"), normalHit(4, e),
                      normalHit(5, e), plungeHit(e), lowPlunge(e), highPlunge(e)})});

    const Node hyouka = hit("Hyouka", &R::ayakakamisatoarthyoukadmgratio, cryo, skill);
    const Node cutting =
        hit("Soumetsu(Cutting)", &R::ayakakamisatoartsoumetsucuttingdmgratio, cryo, burst);
    const Node bloom =
        hit("Soumetsu(Bloom)", &R::ayakakamisatoartsoumetsubloomdmgratio, cryo, burst);

    return {"10000002",
            {normalBlock},
            {variantTile(hyouka, {melt(hyouka, 1.5)})},
            {group({variantTile(cutting, {melt(cutting, 1.5)}),
                    variantTile(bloom, {melt(bloom, 1.5)})})}};
}

}  // namespace skillpanel
