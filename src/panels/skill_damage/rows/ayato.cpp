// Kamisato Ayato (10000066): a hydro sword user whose skill turns his normal attacks into
// Shunsuiken strikes that grow with his max HP.
#include "panels/skill_damage/rows/ayato.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

double ayatoNamisenRatio(const Ctx& c) {
    return c.r.ayatonamisendmgbonusratio * static_cast<double>(c.s.ayatonamisenstack);
}

CharacterRows ayatoRows() {
    using R = Results;
    using S = Switches;
    // One string, the fourth hit twice; no entry takes the aggravate or spread additions.
    std::vector<Entry> strikes = hitEntries({1, 2, 3, 4, 4, 5});
    for (Entry& strike : strikes) strike = strike.ignoringReaction();
    const Node string = loop(loopTitle(), std::move(strikes), physical, normal);
    const Node normalBlock =
        tile(string,
             {spaced({normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                      normalHit(4, physical, "% ×2)"), normalHit(5, physical), chargedHit(physical),
                      damage(joined(tr("Physical"), tr("Plunge Damage")) + ":(" +
                                 shortest(&R::plungeratio) + "%)",
                             {atk(&R::plungeratio)}, physical, plunge),
                      lowPlunge(physical), highPlunge(physical)})});

    // Shunsuiken strikes are normal attacks: their multiplier plus the Namisen share of max HP,
    // and the first constellation's bonus, 0 while it is off. Each has its Vaporize.
    const Bonuses c1{pick(&S::ayatoc1On, 40, 0)};
    const auto shunsuiken = [&](const char* key, double R::*m) {
        return damage(stdTitle(key, m), {atk(m), hp(fn(ayatoNamisenRatio))}, hydro, normal)
            .bonus(c1);
    };
    const auto vaporizing = [](const Node& row) { return variantTile(row, {vaporize(row, 2)}); };
    const Node extra =
        damage(tr("Shunsuiken Extra Damage") + ":(450% × 2)", {atk(450)}, hydro, normal).bonus(c1);
    const Node skillBlock = group({
        vaporizing(shunsuiken("Shunsuiken 1-Hit Damage", &R::ayatoshunsuiken1hitdmgratio)),
        vaporizing(shunsuiken("Shunsuiken 2-Hit Damage", &R::ayatoshunsuiken2hitdmgratio)),
        vaporizing(shunsuiken("Shunsuiken 3-Hit Damage", &R::ayatoshunsuiken3hitdmgratio)),
        vaporizing(extra).when(&S::ayatoc6On),
        vaporizing(hit("WaterIllusion Damage", &R::ayatowaterillusiondmgratio, hydro, skill)),
    });

    const Node bloomwater =
        hit("Bloomwater Blade DMG", &R::ayatobloomwaterbladedmgratio, hydro, burst);

    return {"10000066", {normalBlock}, {skillBlock}, {vaporizing(bloomwater)}};
}

}  // namespace skillpanel
