// Xiangling (10000023): a pyro polearm user of physical normal attacks and pyro skill and burst.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows xianglingRows() {
    using R = Results;
    const auto vaporizing = [](const Node& row) { return vaporize(row, 1.5); };

    // One string: the third hit lands twice, the fourth four times. The second constellation's
    // extra pyro hit after the last strike closes the tile.
    const Node string = normalLoop({1, 2, 3, 3, 4, 4, 4, 4, 5}, physical);
    const Node oil = damage(tr("Oil Meets Fire Damage") + ":(75%)", {atk(75)}, pyro, other);
    const Node normalBlock = tile(
        string,
        {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical, "% ×2)"),
                 normalHit(4, physical, "% ×4)"), normalHit(5, physical), chargedHit(physical),
                 plungeHit(physical), lowPlunge(physical), highPlunge(physical)}),
         spaced({oil, vaporizing(oil)}).when(&Switches::xianglingc2On)});

    const Node guoba = hit("Guoba Attack Damage", &R::xianglingguobaattackdmgratio, pyro, skill);

    // Each swing's Vaporize stands right after it among the tile's children.
    const Node pyronado = hit("Pyronado Damage", &R::xianglingpyronadodmgratio, pyro, burst);
    const Node swing1 =
        hit("Pyronado 1hit Swing Damage", &R::xianglingpyronado1hitswingdmgratio, pyro, burst);
    const Node swing2 =
        hit("Pyronado 2hit Swing Damage", &R::xianglingpyronado2hitswingdmgratio, pyro, burst);
    const Node swing3 =
        hit("Pyronado 3hit Swing Damage", &R::xianglingpyronado3hitswingdmgratio, pyro, burst);
    const Node burstBlock =
        tile(pyronado, {spaced({vaporizing(pyronado), swing1, vaporizing(swing1), swing2,
                                vaporizing(swing2), swing3, vaporizing(swing3)})});

    return {"10000023", {normalBlock}, {variantTile(guoba, {vaporizing(guoba)})}, {burstBlock}};
}

}  // namespace skillpanel
