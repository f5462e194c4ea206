// Yoimiya (10000049): a pyro bow user whose skill turns her normal attacks into pyro hits.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"

namespace skillpanel {

CharacterRows yoimiyaRows() {
    using R = Results;
    // The Teika Fire Dance multiplier. It scales each converted hit's ATK ratio and is printed on
    // its own in the converted titles.
    const Val m = &R::yoimiyateikafiredancebonusratio;

    const Node shot =
        hit("Charged Aim Shoot Damage", &R::yoimiyachargedaimshootdmgratio, pyro, charged);
    const Node normalBlock = group({
        tile(shot, {spaced({normalHit(1, physical, "% ×2)"), normalHit(2, physical),
                            normalHit(3, physical), normalHit(4, physical, "% ×2)"),
                            normalHit(5, physical), aimShot(), plungeHit(physical),
                            lowPlunge(physical), highPlunge(physical)})}),
        spacer(),
        hit("Kindling Arrow", &R::yoimiyakindlingarrowdmgratio, pyro, charged, "% ×3)"),
    });

    // A normal hit under the skill: its multiplier times m / 100, the two printed apart.
    const auto converted = [&](int n) { return atk(hitRatio(n) * m / 100); };
    // Prints the hit's ratio and m side by side, while the value uses their product over 100. A 40
    // % first hit with m at 160 reads ":(40%*160% ×2)" and deals 64 % of ATK.
    const auto convertedRow = [&](int n, const char* key, const char* ending) {
        return damage(tr(key) + ":(" + shortest(hitRatio(n)) + "%*" + shortest(m) + ending,
                      {converted(n)}, pyro, normal);
    };
    // One whole string: the first and the fourth hit land twice.
    const Node string = loop(
        loopTitle("Teika Fire Dance"),
        {entry({converted(1)}), entry({converted(1)}), entry({converted(2)}), entry({converted(3)}),
         entry({converted(4)}), entry({converted(4)}), entry({converted(5)})},
        pyro, normal);
    // The whole converted string heads the tile. Its Vaporize variant reacts only entries 0, 3 and
    // 6 of the seven (the first 1-hit, the 3-hit and the 5-hit), each weighed by the reaction
    // factor in place of its count, while the others keep theirs.
    const Node skillBlock = tile(
        string,
        {spaced({loopVariant(string, Reaction::vaporize, 1.5, {0, 3, 6})
                     .title(tr("Vaporize") + ":147Type")
                     .colour(mc::red900),
                 convertedRow(1, "1-Hit Damage", "% ×2)"), convertedRow(2, "2-Hit Damage", "%)"),
                 convertedRow(3, "3-Hit Damage", "%)"), convertedRow(4, "4-Hit Damage", "% ×2)"),
                 convertedRow(5, "5-Hit Damage", "%)")})});

    const Node saxifrage = hit("Ryukin Saxifrage", &R::yoimiyaryukinsaxifragedmgratio, pyro, burst);
    const Node blaze = hit("Aurous Blaze", &R::yoimiyaaurousblazedmgratio, pyro, burst);
    // Each burst row has both a Vaporize variant at factor 1.5 and a Melt variant at factor 2.
    const Node burstBlock =
        group({variantTile(saxifrage, {vaporize(saxifrage, 1.5), melt(saxifrage, 2)}),
               variantTile(blaze, {vaporize(blaze, 1.5), melt(blaze, 2)})});

    return {"10000049", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
