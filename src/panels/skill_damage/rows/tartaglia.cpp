// Tartaglia (10000033): a bow user whose skill turns his attacks into hydro melee hits.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"

namespace skillpanel {

CharacterRows tartagliaRows() {
    using R = Results;
    // The hydro charged aimed shot heads the normal tile, with the bow hits and the Riptide rows
    // listed under it.
    const Node shot =
        hit("Charged Aim Shoot Damage", &R::tartagliachargedaimshootdmgratio, hydro, charged);
    const Node normalBlock = group({
        tile(shot,
             {spaced(
                 {normalHit(1, physical), normalHit(2, physical), normalHit(3, physical),
                  normalHit(4, physical), normalHit(5, physical), normalHit(6, physical), aimShot(),
                  plungeHit(physical), lowPlunge(physical), highPlunge(physical),
                  hit("Riptide Flash Damage", &R::tartagliariptideflashdmgratio, hydro, normal,
                      "% × 3)"),
                  hit("Riptide Burst Damage", &R::tartagliariptideburstdmgratio, hydro, normal)})}),
        spacer(),
    });

    // The melee stance: six hydro normal hits, each once in the string.
    constexpr double R::*kStance[] = {
        &R::tartagliaragingtide1hitdmgratio, &R::tartagliaragingtide2hitdmgratio,
        &R::tartagliaragingtide3hitdmgratio, &R::tartagliaragingtide4hitdmgratio,
        &R::tartagliaragingtide5hitdmgratio, &R::tartagliaragingtide6hitdmgratio};
    // The loop fills entries and rows together: one string entry and one row for each stance hit.
    std::vector<Entry> entries;
    std::vector<Node> rows{hit("Raging Tide Stance Change Damage",
                               &R::tartagliaragingtidestancechangedmgratio, hydro, skill)};
    // Hit n reads kStance[n − 1], so the array order must follow hits 1 to 6.
    for (int n = 1; n <= 6; ++n) {
        const auto m = kStance[n - 1];
        entries.push_back(entry({atk(m)}));
        // Each row takes the standard label for hit n, with the same multiplier as its string
        // entry.
        rows.push_back(hit(hitKey(n), m, hydro, normal));
    }
    // The stance's charged attack and Riptide Slash come after the six hits. The stance-change row
    // comes first, since it seeds the list.
    rows.push_back(
        hit("Charged Attack Damage", &R::tartagliaragingtidechargedattackdmgratio, hydro, charged));
    rows.push_back(hit("Riptide Slash Damage", &R::tartagliariptideslashdmgratio, hydro, skill));
    // The entries are moved into the loop row after the loop, once all six have been pushed.
    const Node skillBlock =
        tile(loop(loopTitle("Raging Tide Normal Attack Damage"), std::move(entries), hydro, normal),
             {spaced(std::move(rows))});

    // Every burst row is made hydro and paired with its Vaporize at 2, each pair parted by a
    // spacer below.
    const auto burstTile = [](const char* key, double R::*m) {
        const Node row = hit(key, m, hydro, burst);
        return variantTile(row, {vaporize(row, 2)});
    };
    const Node burstBlock = group({
        burstTile("Havoc:Obliteration Melee Damage", &R::tartagliahavocobliterationmeleedmgratio),
        spacer(),
        burstTile("Havoc:Obliteration Ranged Damage", &R::tartagliahavocobliterationrangeddmgratio),
        spacer(),
        burstTile("Riptide Blast Damage", &R::tartagliariptideblastdmgratio),
    });

    // The id is followed by one-node normal, skill and burst lists.
    return {"10000033", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
