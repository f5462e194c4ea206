// Hu Tao (10000046): a pyro polearm user whose Paramita Papilio state turns her attacks pyro.
#include "panels/skill_damage/rows/hutao.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

double hutaoSpiritSootherRatio(const Ctx& c) {
    return c.s.hpbelow50On ? c.r.hutaospiritsootherlowhpdmgratio : c.r.hutaospiritsootherdmgratio;
}

CharacterRows hutaoRows() {
    using R = Results;
    using S = Switches;
    // Paramita Papilio makes every row of the normal tile pyro and adds the charged attack's
    // reactions, ahead of the single hits.
    const Cond papilio = &S::hutaoparamitapapilioOn;
    const Elem e = pick(papilio, pyro, physical);
    const Node chargedRow = hit("Charged Attack Damage", &R::chargedatkratio, e, charged);
    const Node normalBlock =
        tile(chargedRow,
             {spaced({vaporize(chargedRow, 1.5), melt(chargedRow, 2)}).when(papilio),
              spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e, "% ×2)"),
                      normalHit(4, e, "% ×2)"), normalHit(5, e, "% ×2)"), normalHit(6, e, "% ×2)"),
                      plungeHit(e), lowPlunge(e), highPlunge(e)})});

    // The second constellation adds 10 % of max HP; the HP section is there either way.
    const Node bloodBlossom =
        damage(stdTitle("Blood Blossom DMG", &R::hutaobloodblossomdmgratio),
               {atk(&R::hutaobloodblossomdmgratio), hp(pick(&S::hutaoc2On, 10, 0))}, pyro, skill);

    const Node soother = hit("Spirit Soother DMG", fn(hutaoSpiritSootherRatio), pyro, burst);

    return {"10000046",
            {normalBlock},
            {bloodBlossom},
            {variantTile(soother, {vaporize(soother, 1.5), melt(soother, 2)})}};
}

}  // namespace skillpanel
