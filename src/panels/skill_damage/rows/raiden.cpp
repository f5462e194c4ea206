// Raiden Shogun (10000052): an electro polearm user whose burst turns her attacks into electro
// burst hits that grow with her Resolve stacks.
#include "panels/skill_damage/rows/raiden.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

double raidenResolveBonusInit(const Ctx& c) {
    return c.r.raidenresolvebonusinitratio * static_cast<double>(c.s.raidenresolvestack);
}

double raidenResolveBonus(const Ctx& c) {
    return c.r.raidenresolvebonusratio * static_cast<double>(c.s.raidenresolvestack);
}

CharacterRows raidenRows() {
    using R = Results;
    // One string: the fourth hit lands twice.
    const Node string = normalLoop({1, 2, 3, 4, 4, 5}, physical);
    const Node normalBlock =
        tile(string,
             {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                      normalHit(4, physical, "% ×2)"), normalHit(5, physical), chargedHit(physical),
                      plungeHit(physical), lowPlunge(physical), highPlunge(physical)})});

    const Node skillBlock =
        spaced({hit("Transcendence: Baleful Omen", &R::raidentranscendenceratio, electro, skill),
                hit("Transcendence: Baleful Omen Coordinated Atk", &R::raidentranscendencecoratio,
                    electro, skill)});

    // Every hit of the burst state is a burst hit: its multiplier plus the Resolve bonus, the two
    // printed apart (the charged attack's two slashes take the bonus twice); the second
    // constellation makes each ignore 60 % of the enemy's DEF.
    const Val ignoreDef = pick(&Switches::raidenc2On, 60, 0);
    const auto musou = [&](const char* key, double R::*m, const Val& b, bool twoSlashes = false) {
        return damage(tr(key) + ":(" + shortest(m) + "%) + " + tr("Resolve Bonus") + ":(" + d2(b) +
                          (twoSlashes ? "% ×2)" : "%)"),
                      {atk(Val(m) + (twoSlashes ? Val(2) * b : b))}, electro, burst)
            .ignoreDef(ignoreDef);
    };
    const Val b = fn(raidenResolveBonus);
    const Node burstBlock = tile(
        musou("Musounohitotachi", &R::raidenmusoumusounohitotachiratio, fn(raidenResolveBonusInit)),
        {spaced({musou("1-Hit Damage", &R::raidenmusouhit1ratio, b),
                 musou("2-Hit Damage", &R::raidenmusouhit2ratio, b),
                 musou("3-Hit Damage", &R::raidenmusouhit3ratio, b),
                 musou("4-Hit Damage", &R::raidenmusouhit4ratio, b),
                 musou("5-Hit Damage", &R::raidenmusouhit5ratio, b),
                 musou("Charged Attack Damage", &R::raidenmusouchargedatkratio, b, true),
                 musou("Plunge Damage", &R::raidenmusouplungeratio, b),
                 musou("Low Plunge Damage", &R::raidenmusoulowplungeratio, b),
                 musou("High Plunge Damage", &R::raidenmusouhighplungeratio, b)})});

    return {"10000052", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
