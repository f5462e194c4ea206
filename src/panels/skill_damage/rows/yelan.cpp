// Yelan (10000060): a hydro bow user whose barbs, skill and burst scale on her HP.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows yelanRows() {
    using R = Results;
    using S = Switches;
    // Every HP-scaled row goes through this. Its one section is hp(m), so the multiplier is read
    // as a share of max HP, and the title prints the same m.
    const auto hpHit = [](const char* key, const Val& m, AttackKind k, const char* ending = "%)") {
        return damage(stdTitle(key, m, ending), {hp(m)}, hydro, k);
    };
    // Shared by the plain barb and the special barb. The special barb multiplies it by 1.56 in its
    // HP section, while its title prints the bare barb multiplier followed by "* 156%".
    const Val barbRatio = &R::yelanbreakthroughbarbdmgratio;
    const Node barb = hpHit("Breakthrough Barb Damage", barbRatio, charged);
    const Node shot =
        hit("Charged Aim Shoot Damage", &R::yelanchargedaimshootdmgratio, hydro, charged);
    // In the sixth constellation's state a normal attack is a barb of 156 %.
    const Node special =
        damage(stdTitle("Special Breakthrough Barb Damage", barbRatio, "% * 156%)"),
               {hp(Val(1.56) * barbRatio)}, hydro, charged);
    // The HP barb heads the tile, and the barb and the ATK-scaled aimed shot are each followed by
    // their Vaporize at factor 2. The special barb tile appears only while its switch is on.
    const Node normalBlock = group({
        tile(barb, {spaced({vaporize(barb, 2), normalHit(1, physical), normalHit(2, physical),
                            normalHit(3, physical), normalHit(4, physical), aimShot(),
                            plungeHit(physical), lowPlunge(physical), highPlunge(physical), shot,
                            vaporize(shot, 2)})}),
        spacer(),
        variantTile(special, {vaporize(special, 2)}).when(&S::yelanspecialbarbOn),
    });

    const Node lifeline =
        hpHit("Lingering Lifeline Damage", &R::yelanlingeringlifelinedmgratio, skill);

    const Node dice = hpHit("Depth-Clarion Dice Damage", &R::yelandepthclariondicedmgratio, burst);
    const Node exquisite =
        hpHit("Exquisite Throw Damage", &R::yelanexquisitethrowdmgratio, burst, "% × 3)");
    // A fixed 14 % of max HP, shown with its Vaporize only while the second constellation's switch
    // is on.
    const Node extra =
        damage(tr("Addtional Exquisite Throw Damage") + ":(14%)", {hp(14)}, hydro, burst);
    const Node burstBlock = group({
        variantTile(dice, {vaporize(dice, 2)}),
        spacer(),
        variantTile(exquisite, {vaporize(exquisite, 2)}),
        spacer(),
        variantTile(extra, {vaporize(extra, 2)}).when(&S::yelanc2On),
    });

    return {
        "10000060", {normalBlock}, {variantTile(lifeline, {vaporize(lifeline, 2)})}, {burstBlock}};
}

}  // namespace skillpanel
