// Tighnari (10000069): a dendro bow user whose charged shots are the main hits.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

// Returns the character id, then the normal, skill and burst columns; the skill column is the
// single mine row.
CharacterRows tighnariRows() {
    using R = Results;
    // The first constellation's crit rate, on his dendro charged shots only.
    const Val cr = pick(&Switches::tighnaric1On, 15.0, 0.0);
    // Every dendro charged row goes through this, so each carries the same first-constellation
    // crit rate. `ending` closes the printed multiplier, as in "%) ×4" for the four Clusterbloom
    // arrows.
    const auto shot = [&](const char* key, double R::*m, const char* ending = "%)") {
        return hit(key, m, dendro, charged, ending).critRate(cr);
    };
    // The aimed charged shot heads the tile over the physical normal, aim and plunge rows. The
    // sixth constellation's extra arrow is a fixed 150 % of ATK, shown only while its switch is
    // on.
    const Node normalBlock = group({
        tile(shot("Charged Aim Shoot Damage", &R::tighnarichargedaimshootdmgratio),
             {spaced({normalHit(1, physical), normalHit(2, physical),
                      normalHit(3, physical, "% ×2)"), normalHit(4, physical), aimShot(),
                      plungeHit(physical), lowPlunge(physical), highPlunge(physical)})}),
        spacer(),
        shot("Wreath Arrow DMG", &R::tighnariwreatharrowdmgratio),
        spacer(),
        shot("Clusterbloom Arrow DMG", &R::tighnariclusterbloomarrowdmgratio, "%) ×4"),
        spacer(),
        damage(tr("Clusterbloom Arrow DMG") + ":(150%)", {atk(150)}, dendro, charged)
            .critRate(cr)
            .when(&Switches::tighnaric6On),
    });

    const Node burstBlock = group({
        hit("Tanglevine Shaft DMG", &R::tighnaritanglevineshaftdmgratio, dendro, burst, "% * 6)"),
        spacer(),
        hit("Secondary Tanglevine Shaft DMG", &R::tighnarisecondarytanglevineshaftdmgratio, dendro,
            burst, "% * 6)"),
    });

    return {"10000069",
            {normalBlock},
            {hit("Vijnana-Phala Mine DMG", &R::tighnarivijnanaphalaminedmgratio, dendro, skill)},
            {burstBlock}};
}

}  // namespace skillpanel
