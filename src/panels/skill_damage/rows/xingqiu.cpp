// Xingqiu (10000025): a hydro sword user whose skill and burst are his hydro hits.
#include "panels/skill_damage/rows/xingqiu.h"

#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

// Multiplies by 1.5 while the fourth constellation's switch is on and by 1 otherwise, so a
// multiplier of 80 becomes 120 or stays 80.
Val xingqiuRainscreenRatio(const Val& multiplier) {
    return multiplier * pick(&Switches::xingqiuc4On, 1.5, 1);
}

CharacterRows xingqiuRows() {
    using R = Results;
    // One string: the third and the fifth hit strike twice.
    const Node string = normalLoop({1, 2, 3, 3, 4, 5, 5}, physical);
    const Node normalBlock = tile(
        string,
        {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical, "% ×2)"),
                 normalHit(4, physical), normalHit(5, physical, "% ×2)"), chargedHit(physical),
                 plungeHit(physical), lowPlunge(physical), highPlunge(physical)})});

    // The title is built from the bare member m, but the damage section from the boosted ratio.
    // With the fourth constellation on, the printed percent and the figures therefore differ by
    // the factor 1.5.
    const auto rainscreen = [](const char* key, double R::*m) {
        return damage(stdTitle(key, m), {atk(xingqiuRainscreenRatio(m))}, hydro, skill);
    };
    const Node first = rainscreen("Guhua Sword:Fatal Rainscreen 1hit Damage",
                                  &R::xingqiuguhuaswordfatalrainscreen1hitratio);
    const Node second = rainscreen("Guhua Sword:Fatal Rainscreen 2hit Damage",
                                   &R::xingqiuguhuaswordfatalrainscreen2hitratio);
    // Each Rainscreen hit, like the Raincutter sword below, sits in a variant tile with its
    // Vaporize at factor 2.
    const Node skillBlock = group({variantTile(first, {vaporize(first, 2)}), spacer(),
                                   variantTile(second, {vaporize(second, 2)})});

    const Node raincutter = hit("Guhua Sword:Raincutter rain sword Damage",
                                &R::xingqiuguhuaswordraincutterdmgratio, hydro, burst);
    return {"10000025",
            {normalBlock},
            {skillBlock},
            {variantTile(raincutter, {vaporize(raincutter, 2)})}};
}

}  // namespace skillpanel
