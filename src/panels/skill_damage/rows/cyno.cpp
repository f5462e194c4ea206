// Cyno (10000071): an electro polearm user whose burst state changes his normal attacks.
#include "panels/skill_damage/rows/cyno.h"

#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
// The mastery section of his burst-state normal attacks: an empty slot outside it.
Section masterySection() {
    // The section adds 150 of elemental mastery only while both the burst-state switch and the
    // Authority Nine switch are on.
    return em(150.0).when(Cond(&Switches::cynosacredriteOn) && &Switches::cynoauthoritynineOn);
}
}  // namespace

std::vector<Entry> cynoStringEntries() {
    const Cond inBurstState = &Switches::cynosacredriteOn;
    const auto inBurst = [&](int n, bool aggravates) {
        // A burst-state entry has the ATK multiplier of hit n plus the mastery section, and it
        // counts only while the burst state is on.
        const Entry e = entry({atk(hitRatio(n)), masterySection()}).when(inBurstState);
        // Passing false strips the flat reaction additions from that hit.
        return aggravates ? e : e.ignoringReaction();
    };
    const auto outside = [&](int n) {
        // An outside entry has no mastery section, never takes reaction additions, and counts only
        // while the burst state is off.
        return entry({atk(hitRatio(n))}).ignoringReaction().when(!inBurstState);
    };
    // Both strings sit in one list, and the conditions leave one of them active. Hit 4 appears
    // twice in the burst state, and hit 3 appears twice outside it.
    return {inBurst(1, true),  inBurst(2, false), inBurst(3, false), inBurst(4, true),
            inBurst(4, false), inBurst(5, false), outside(1),        outside(2),
            outside(3),        outside(3),        outside(4)};
}

CharacterRows cynoRows() {
    using R = Results;
    const Cond inBurstState = &Switches::cynosacredriteOn;
    // Every row of the normal tile is electro in the burst state and physical outside it.
    const Elem e = pick(inBurstState, electro, physical);
    const auto hitN = [&](int n, const Title& title) {
        // Each normal row carries the mastery section, which stays empty unless both switches are
        // on.
        return damage(title, {atk(hitRatio(n)), masterySection()}, e, normal);
    };
    // The " ×2" follows the hit that the string counts twice.
    const auto twice = [&](int n, const Cond& c) {
        // The title reads "hit:(ratio% ×2)", and " ×2" is printed only while c holds: hit 3
        // outside the burst state, hit 4 inside it.
        return hitN(
            n, tr(hitKey(n)) + ":(" + shortest(hitRatio(n)) + "%" + when(c, literal(" ×2")) + ")");
    };
    const auto once = [&](int n) { return hitN(n, stdTitle(hitKey(n), hitRatio(n))); };
    // The hit-5 row shows only in the burst state. The charged and plunge rows are titled with the
    // Physical label joined to their usual titles.
    const Node normalBlock = group({
        tile(loop(loopTitle(), cynoStringEntries(), e, normal),
             {spaced({once(1), once(2), twice(3, !inBurstState), twice(4, inBurstState)}),
              spaced({once(5)}).when(inBurstState),
              spaced({chargedHit(e).title(joined(
                          tr("Physical"), dec2Title("Charged Attack Damage", &R::chargedatkratio))),
                      plungeHit(e).title(
                          joined(tr("Physical"), stdTitle("Plunge Damage", &R::plungeratio))),
                      lowPlunge(e), highPlunge(e)})}),
        spacer(),
    });

    // Chasmic Soulfarer shows outside the burst state. Mortuary Rite shows inside it, with a 35
    // bonus while Featherfall Judgment is on. Duststalker Bolt, at 100% ATK plus 250 mastery under
    // Authority Nine, shows only with Featherfall Judgment.
    const Node skillBlock = group({
        hit("Secret Rite: Chasmic Soulfarer DMG", &R::cynochasmicsoulfarerdmgratio, electro, skill)
            .when(!inBurstState),
        hit("Mortuary Rite DMG", &R::cynomortuaryritedmgratio, electro, skill)
            .bonus({pick(&Switches::cynofeatherfalljudgmentOn, 35, 0)})
            .when(inBurstState),
        group({spacer(), damage(tr("Duststalker Bolt DMG") + ":(100%)",
                                {atk(100.0), em(250.0).when(&Switches::cynoauthoritynineOn)},
                                electro, skill)})
            .when(&Switches::cynofeatherfalljudgmentOn),
        spacer(),
    });

    // Cyno has no burst block here.
    return {"10000071", {normalBlock}, {skillBlock}, {}};
}

}  // namespace skillpanel
