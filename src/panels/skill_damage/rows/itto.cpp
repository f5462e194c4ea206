// Arataki Itto (10000057): a geo claymore user whose charged slashes also scale on DEF.
#include "panels/skill_damage/rows/itto.h"
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

double ittoSlashDefRatio(const Ctx& c) {
    return c.s.ittobloodlineoniOn ? 35 : 0;
}

double ittoSlashCritDamage(const Ctx& c) {
    return c.s.ittoc6On ? 70.0 : 0.0;
}

CharacterRows ittoRows() {
    using R = Results;
    // Royal Descent makes every row of the normal tile geo.
    const Elem e = pick(&Switches::ittoroyaldescentOn, geo, physical);
    const auto slash = [&](const char* key, double R::*m) {
        return damage(stdTitle(key, m), {atk(m), def(fn(ittoSlashDefRatio))}, e, charged)
            .critDamage(fn(ittoSlashCritDamage));
    };
    // The tile's title is the combo and the final slash together.
    const Node normalBlock = tile(
        {slash("Arataki Kesagiri Combo Slash", &R::ittoaratakikesagiricomboslashdmgratio), spacer(),
         slash("Arataki Kesagiri Final Slash", &R::ittoaratakikesagirifinalslashdmgratio)},
        {spaced({slash("Saichimonji Slash", &R::ittosaichimonjislashdmgratio), normalHit(1, e),
                 normalHit(2, e), normalHit(3, e, "% ×2)"), normalHit(4, e, "% ×2)"), plungeHit(e),
                 lowPlunge(e), highPlunge(e)})});

    // Ushi inherits Itto's max HP: a text line and a bar of HP / 500 that keeps its width at any
    // damage scale.
    const Node skillBlock = group({
        hit("Masatsu Zetsugi: Akaushi Burst DMG", &R::ittomasatsuzetsugiakaushiburstdmgratio, geo,
            skill),
        spacer(),
        textLine(tr("Masatsu Zetsugi: Akaushi Burst HP") + ":(" + shortest(&R::totalhp) + ")",
                 &R::totalhp),
        barLine(&R::totalhp, mc::grey900, 500, false),
    });

    return {"10000057", {normalBlock}, {skillBlock}, {}};
}

}  // namespace skillpanel
