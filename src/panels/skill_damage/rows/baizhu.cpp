// Baizhu (10000082): a dendro catalyst user who heals on his HP and shields the party.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows baizhuRows() {
    using R = Results;
    using S = Switches;

    const Node normalBlock = group({
        tile(chargedHit(dendro),
             {spaced({normalHit(1, dendro), normalHit(2, dendro), normalHit(3, dendro),
                      normalHit(4, dendro), plungeHit(dendro), lowPlunge(dendro),
                      highPlunge(dendro)})}),
        spacer(),
    });

    // Gossamer Sprite's splice heals a fifth of what Universal Diagnosis heals.
    const Section diagnosisPart = hp(&R::baizhuuniversaldiagnosishealingratio);
    const Val diagnosisFlat = &R::baizhuuniversaldiagnosishealingfixratio;
    const Node skillBlock = group({
        spaced({hit("Universal Diagnosis DMG", &R::baizhuuniversaldiagnosisdmgratio, dendro, skill),
                healRow("Universal Diagnosis Healing", diagnosisPart, diagnosisFlat)}),
        spaced({damage(tr("Gossamer Sprite: Splice DMG") + ":(250%)", {atk(250)}, dendro, skill),
                healRow("Gossamer Sprite: Splice Healing",
                        Val(0.2) * statAmount(diagnosisPart, diagnosisFlat),
                        statDetail(diagnosisPart, diagnosisFlat, ")×20％"))})
            .when(&S::baizhugossamerspriteOn),
    });

    // Spiritvein: 8 % of HP more while its switch is on; the section stays, at 0, while off.
    const Cond vein = &S::baizhuspiritveindmgOn;
    const Val veinRatio = &R::baizhuspiritveindmgratio;
    const Node burstBlock = group({
        damage(tr("Spiritvein DMG") + ":(" + shortest(veinRatio) + "%" +
                   when(vein, literal("+8%HP")) + ")",
               {atk(veinRatio), hp(pick(vein, 8, 0))}, dendro, burst),
        spacer(),
        healRow("Seamless Shield Healing", hp(&R::baizhuseamlessshieldhealingratio),
                &R::baizhuseamlessshieldhealingfixratio),
        spacer(),
        shieldRow("Seamless Shield Absorption", hp(&R::baizhuseamlessshieldabsorptionratio),
                  &R::baizhuseamlessshieldabsorptionfixratio),
    });

    return {"10000082", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
