// Ganyu (10000037): a cryo bow user whose charged shots are the main hits.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"

namespace skillpanel {

CharacterRows ganyuRows() {
    using R = Results;
    const Node shot =
        hit("Charged Aim Shoot Damage", &R::ganyuchargedaimshootdmgratio, cryo, charged);
    const Node flake = hit("Frostflake Arrow", &R::ganyufrostflakearrowdmgratio, cryo, charged);
    const Node bloom = hit("Frostflake Bloom", &R::ganyufrostflakearrowbloomdmgratio, cryo, charged)
                           .bonus({&R::amosdmgbonus});
    const Node all =
        loop(tr("Frostflake Arrow All") + ":",
             {entry({atk(&R::ganyufrostflakearrowdmgratio)}),
              entry({atk(&R::ganyufrostflakearrowbloomdmgratio)}).bonus({&R::amosdmgbonus})},
             cryo, charged);
    const Node normalBlock = group({
        tile(shot,
             {melt(shot, 1.5).kind(other),  // the shot's Melt leaves out the charged bonus
              spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                      normalHit(4, physical), normalHit(5, physical), normalHit(6, physical),
                      aimShot(), plungeHit(physical), lowPlunge(physical), highPlunge(physical)})}),
        variantTile(flake, {melt(flake, 1.5)}),
        variantTile(bloom, {melt(bloom, 1.5).bonus({})}),  // without the Amos bonus
        tile(all, {spaced({loopVariant(all, Reaction::melt, 1.5)})}),
    });

    // The Ice Lotus's HP: a text line and a bar of HP / 500 that keeps its width at any scale.
    const Node lotus = group({
        textLine(tr("Trail of the Qilin HP") + ":(" + d1(&R::ganyuqilinhp) + ")", &R::ganyuqilinhp),
        barLine(&R::ganyuqilinhp, mc::grey900, 500, false),
    });
    const Node qilin = hit("Trail of the Qilin DMG", &R::ganyutrailqilindmgratio, cryo, skill);
    const Node shower =
        hit("Celestial Shower/per Ice Shard", &R::ganyucelestialshowerdmgratio, cryo, burst);

    return {"10000037",
            {normalBlock},
            {lotus, variantTile(qilin, {melt(qilin, 1.5)})},
            {variantTile(shower, {melt(shower, 1.5)})}};
}

}  // namespace skillpanel
