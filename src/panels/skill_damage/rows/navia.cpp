// Navia (10000091): a geo claymore user whose Rosula Shardshot grows with the Crystal Shrapnel
// she has gathered.
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using S = Switches;
Val shrapnel() {
    // The stack count is wrapped as a Val so that comparisons and arithmetic on it build
    // expressions.
    return &S::naviacrystalshrapnelstack;
}
}  // namespace

Val naviaShrapnelBonus() {
    // Example: 5 stacks give (5 − 3) × 15 = 30. Three stacks or fewer give 0.
    return pick(shrapnel() > 3, (shrapnel() - 3) * 15, 0);
}

Val naviaShrapnelCritRate() {
    // Example: 2 stacks give 24. With 5 stacks, min caps the count at 3, giving 36.
    return pick(&S::naviacrceremonialcrystalshotOn, min(shrapnel(), 3) * 12, 0.0);
}

Val naviaShrapnelCritDamage() {
    // Both the switch and more than 3 stacks are needed. Example: 5 stacks give (5 − 3) × 45 = 90.
    return pick(Cond(&S::naviacdceremonialcrystalshotOn) && shrapnel() > 3, (shrapnel() - 3) * 45,
                0.0);
}

CharacterRows naviaRows() {
    using R = Results;
    // Her attacks are geo while the switch is on, else physical. Every normal, charged and plunge
    // row uses this element.
    const Elem e = pick(&S::naviadistributionchannelsOn, geo, physical);
    // The string lists hit 3 three times, matching the "×3" ending of its own row.
    const Node string = normalLoop({1, 2, 3, 3, 3, 4}, e);
    const Node normalBlock = group({
        tile(string, {spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e, "% ×3)"),
                              normalHit(4, e), chargedSpinning(e), chargedFinal(e), plungeHit(e),
                              lowPlunge(e), highPlunge(e)})}),
        spacer(),
    });

    // A Rosula Shardshot of `shards` pieces: the base multiplier × `times`, printed apart.
    const Val base = &R::naviarosulashardshotbasedmgratio;
    // This is built once and shared by all four Rosula rows and the Surging Blade row.
    const Val bonus = naviaShrapnelBonus();
    // A factor of 1 keeps the base itself, and any other factor multiplies it. Example: a base of
    // 400 at 1.33 gives 532. The ending closes the title.
    const auto rosula = [&](const char* shards, double times, const char* ending) {
        return damage(tr("Rosula Shardshot DMG") + shards + ":(" + shortest(base) + ending,
                      {atk(times == 1 ? base : base * times)}, geo, skill)
            .bonus({bonus})
            .critRate(naviaShrapnelCritRate())
            .critDamage(naviaShrapnelCritDamage());
    };
    // The larger shots show from one, two and three shrapnel on, each with its spacer.
    const Node skillBlock = group({
        spaced({rosula("(5)", 1, "%)")}),
        spaced({rosula("(7)", 1.33, "% * 1.33)")}).when(shrapnel() > 0),
        spaced({rosula("(9)", 1.66, "% * 1.66)")}).when(shrapnel() > 1),
        spaced({rosula("(11)", 2, "% * 2)")}).when(shrapnel() > 2),
        hit("Surging Blade DMG", &R::surgingbladedmgratio, geo, skill).bonus({bonus}),
    });
    // Two burst hits, parted by a spacer.
    const Node burstBlock = group({
        hit("As the Sunlit Sky's Singing Salute DMG", &R::naviasunlitskysingingsalutedmgratio, geo,
            burst),
        spacer(),
        hit("Cannon Fire Support DMG", &R::naviacannonfiresupportdmgratio, geo, burst),
    });
    // The id is followed by one-node normal, skill and burst lists.
    return {"10000091", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
