// Eula (10000051): a claymore user of physical hits whose burst's Lightfall Sword grows with the
// stacks it gathers.
#include "panels/skill_damage/rows/eula.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

double eulaLightfallRatio(const Ctx& c) {
    return c.r.eulalightfallswordbasedmgratio +
           c.r.eulalightfallswordperstackdmgratio *
               static_cast<double>(c.s.eulaglacialilluminationstack);
}

double eulaRoilingRimeRatio(const Ctx& c) {
    return c.r.eulalightfallswordbasedmgratio / 2;
}

CharacterRows eulaRows() {
    using R = Results;
    // One string: the third and the fifth hit land twice.
    const Node string = normalLoop({1, 2, 3, 3, 4, 5, 5}, physical);
    const Node normalBlock = tile(
        string,
        {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical, "% ×2)"),
                 normalHit(4, physical), normalHit(5, physical, "% ×2)"), chargedSpinning(physical),
                 chargedFinal(physical), plungeHit(physical), lowPlunge(physical),
                 highPlunge(physical)})});

    // Both Lightfall Swords are burst hits with the fourth constellation's bonus, 0 while it is
    // off. Roiling Rime, the small sword of the skill, deals half the base.
    const Bonuses c4{pick(&Switches::eulac4On, 25, 0)};
    const Node skillBlock = group({
        tile(hit("IceTide Vortex(press)", &R::eulaicetidevortexpressdmgratio, cryo, skill),
             {spaced({hit("IceTide Vortex(hold)", &R::eulaicetidevortexholddmgratio, cryo, skill),
                      hit("Icewhirl Brand", &R::eulaicewhirlbranddmgratio, cryo, skill)})}),
        hitDec2("Roiling Rime", fn(eulaRoilingRimeRatio), physical, burst).bonus(c4),
        spacer(),
    });

    // Glacial Illumination deals its whole multiplier, as its title says.
    const Node burstBlock = spaced({
        hit("Glacial Illumination", &R::eulaglacialilluminationdmgratio, cryo, burst),
        hitDec2("Lightfall Sword", fn(eulaLightfallRatio), physical, burst).bonus(c4),
    });

    return {"10000051", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
