// Arlecchino (10000096): a pyro polearm user whose normal attacks turn pyro and gain a Masque
// bonus while her Bond of Life is at least 30 %, each hit of a string using up 7.5 points of it.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using R = Results;
using S = Switches;

Val bond() {
    return &R::lifebondpercent;
}

// Step k of a string (1 to 7): its hit, the Bond of Life the earlier steps used, and the Bond of
// Life below which it has no Masque bonus.
struct Step {
    int hit;
    double used;
    double threshold;
};
constexpr Step kSteps[7] = {{1, 0, 30},  {2, 7.5, 30},    {3, 15, 30}, {4, 22.5, 30},
                            {4, 30, 30}, {5, 37.5, 37.5}, {6, 45, 45}};

const Step& step(int k) {
    return kSteps[k < 1 ? 0 : k > 7 ? 6 : k - 1];
}

// The normal attacks are pyro, and have reaction variants, from 30 % on.
Cond pyroString() {
    return bond() >= 30;
}
}  // namespace

Val arlecchinoBondFactor(int k) {
    return pick(bond() >= step(k).threshold, bond() - step(k).used, 0);
}

Val arlecchinoMasque(int k) {
    const Val bonus = &R::arlecchinomasquereddeathbonusratio;
    return pick(&S::arlecchinomasquereddeathOn, Val(100) + bonus, bonus) * arlecchinoBondFactor(k) /
           100;
}

CharacterRows arlecchinoRows() {
    const Elem e = pick(pyroString(), pyro, physical);
    // Balemoon Rising's crit rate and crit damage for the rows that take them.
    const Cond balemoon = &S::arlecchinobalemoonrisingdmgOn;
    const auto withBalemoon = [&](const Node& row) {
        return row.critRate(pick(balemoon, 10.0, 0.0)).critDamage(pick(balemoon, 70.0, 0.0));
    };

    // A loop over steps 1 to `last`, each the hit's multiplier and the step's Masque section.
    const auto string = [&](Title title, int last) {
        std::vector<Entry> entries;
        for (int k = 1; k <= last; ++k)
            entries.push_back(entry({atk(hitRatio(step(k).hit)), atk(arlecchinoMasque(k))}));
        return withBalemoon(loop(std::move(title), std::move(entries), e, normal));
    };
    // The same loop with hit 1 and the first part of hit 4 vaporized, titled like a loop. It
    // shows only from 30 % on, like the single Vaporize rows: below, its entries would be
    // physical hits counted as vaporized.
    const auto vaporized = [&](const Node& plain, Title title) {
        return spaced({loopVariant(plain, Reaction::vaporize, 1.5, {0, 3})
                           .title(std::move(title))
                           .colour(mc::black)})
            .when(pyroString());
    };
    const Title attack = tr("Normal Attack Damage");
    const Title vaporizePerLoop = joined(tr("Vaporize"), tr("per loop"));
    const Node whole = string(loopTitle(), 7);
    const Node firstFour = string(joined(joined(attack, literal("1-4")), tr("per loop")) + ":", 5);
    // The single hit of step k.
    const auto single = [&](int k) {
        const int n = step(k).hit;
        return withBalemoon(damage(stdTitle(hitKey(n), hitRatio(n)),
                                   {atk(hitRatio(n)), atk(arlecchinoMasque(k))}, e, normal));
    };
    const auto withVaporize = [&](const Node& row) {
        return group({row, vaporize(row, 1.5).when(pyroString()), spacer()});
    };
    const Node normalBlock = group({
        tile(
            whole,
            {vaporized(whole, joined(attack + "/14", vaporizePerLoop) + ":"), spaced({firstFour}),
             vaporized(firstFour, joined(joined(attack, literal("1-4/14")), vaporizePerLoop) + ":"),
             withVaporize(single(1)), spaced({single(2), single(3)}), withVaporize(single(4)),
             spaced({single(6), single(7)}),
             withVaporize(hit("Charged Attack Damage", &R::chargedatkratio, e, charged)),
             spaced({plungeHit(e), lowPlunge(e), highPlunge(e)})}),
        spacer(),
    });

    const auto pyroTile = [](const Node& row) { return variantTile(row, {vaporize(row, 1.5)}); };
    // Vaporize with its spacer, then Melt with none.
    const auto bothTile = [](const Node& row) {
        return tile(row, {vaporize(row, 1.5), spacer(), melt(row, 2)});
    };
    const Node skillBlock = group({
        spaced({pyroTile(hit("All is Ash Spike DMG", &R::arlecchinospikedmgratio, pyro, skill)),
                pyroTile(hit("All is Ash Cleave DMG", &R::arlecchinocleavedmgratio, pyro, skill)),
                pyroTile(hit("Blood-Debt Directive DMG", &R::arlecchinoblooddebtdirectivedmgratio,
                             pyro, skill))}),
        bothTile(damage(tr("Balemoon Bloodfire DMG") + ":(900%)", {atk(900)}, pyro, skill))
            .when(&S::arlecchinobalemoonbloodfireOn),
    });

    // The burst adds 7 % of ATK per Bond of Life percent while Balemoon Rising is on, and heals
    // 150 % of ATK and of the Bond of Life.
    const Val ratio = &R::arlecchinobalemoonrisingdmgratio;
    const Node rising = withBalemoon(
        damage(stdTitle("Balemoon Rising DMG", ratio),
               {atk(ratio), atk(pick(balemoon, Val(700) * bond() / 100, 0))}, pyro, burst));
    const Node burstBlock = group({
        bothTile(rising),
        spacer(),
        healRow("Balemoon Rising Healing",
                (Val(&R::totalatk) + Val(&R::totalhp) * bond() / 100) * 1.5,
                literal("(150%") + tr("LifeBond") + "+ 150%ATK)"),
        spacer(),
    });
    return {"10000096", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
