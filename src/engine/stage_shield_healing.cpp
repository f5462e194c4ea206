// Shield strength, healing bonuses and the Bond of Life. Runs before the crit stage, which reads
// the settled Bond of Life.
#include "engine/ascension_tables.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "engine/stat_arithmetic.h"

using namespace statmath;

void stageShieldHealing(PassContext& ctx) {
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;

    Int shield = 0;
    if (s.geo2On) shield = add(shield, 15);
    if (s.tenacity4On) shield = add(shield, 30);
    if (s.bolide2On) shield = add(shield, 35);
    if (ctx.isWeapon(13504)) shield = add(shield, lin(5, ref, 15));
    if (ctx.isCurrent(10000030) && s.zhonglieOn)
        shield = add(shield, mul(5, s.zhongliresonantwavesstack));
    r.shieldstrength = static_cast<double>(shield);

    r.charhealingbonus = ascensionHealingMapping.at(ctx.current, ctx.level, 0.0);
    double healing = r.charhealingbonus;
    if (ctx.isCurrent(10000054)) healing += 25;
    if (s.oceanhued2On) healing += 15;
    if (ctx.isWeapon(14506)) healing += 7.5 + 2.5 * static_cast<double>(ref);
    healing += ctx.gs.getSumMainArtifactAttrValue(ArtifactAttr::healingBonus);
    if (s.maiden2On) healing += 15;
    if (ctx.isCurrent(10000082) && s.baizhufivefortuneshealingOn) healing += 20;
    if (s.daypast2On) healing += 15;
    r.healingbonus = healing;

    const double maiden = s.maiden4On ? 20 : 0;
    const double furina = ctx.isCurrent(10000089) ? r.furinafanfareincominghealingratio *
                                                        static_cast<double>(s.furinafanfare)
                                                  : 0;
    r.incominghealingbonus = maiden + furina;

    double bond = 0;
    if (ctx.isWeapon(13512)) bond += 25;
    if (ctx.isCurrent(10000096)) bond += 145;
    if (ctx.isCurrent(10000098)) bond += 150;
    r.defaultlifebondpercent = bond;
    // -1 marks "not chosen yet": only the first pass of the process finds it; afterwards the
    // Bond of Life slider owns the value.
    if (r.lifebondpercent == -1.0) r.lifebondpercent = r.defaultlifebondpercent;
}
