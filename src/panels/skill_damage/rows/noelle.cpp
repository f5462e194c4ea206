// Noelle (10000034): a geo claymore user whose skill heals and shields on her DEF and whose
// burst turns her attacks geo.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows noelleRows() {
    using R = Results;
    using S = Switches;
    const Elem e = pick(&S::noellesweepingtimeOn, geo, physical);

    // The third hit lands twice: the string counts it twice, its own row shows one.
    const Node normalBlock = group({
        tile(normalLoop({1, 2, 3, 3, 4}, e),
             {spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e, "% ×2)"), normalHit(4, e),
                      chargedSpinning(e), chargedFinal(e), plungeHit(e), lowPlunge(e),
                      highPlunge(e)})}),
        spacer(),
    });

    const Node skillBlock = group({
        spaced({hit("Breastplate DMG", &R::noellebreastplatedmgratio, geo, skill),
                healRow("Breastplate Healing", def(&R::noellebreastplatehealingratio),
                        &R::noellebreastplatehealingfixratio),
                shieldRow("Breastplate Absorption", def(&R::noellebreastplateabsorptionratio),
                          &R::noellebreastplateabsorptionfixratio)}),
        damage(tr("Additional Breastplate DMG") + ":(400%)", {atk(400)}, geo, skill)
            .when(&S::noellebreastplatedestroyedOn),
    });

    const Node burstBlock = group({
        hit("Sweeping Time Burst DMG", &R::noellesweepingtimeburstdmgratio, geo, burst),
        spacer(),
        hit("Sweeping Time Skill DMG", &R::noellesweepingtimeskilldmgratio, geo, burst),
    });

    return {"10000034", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
