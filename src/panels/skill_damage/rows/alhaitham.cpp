// Alhaitham (10000078): a dendro sword user whose Chisel-Light Mirrors infuse his attacks and
// multiply his burst.
#include "panels/skill_damage/rows/alhaitham.h"

#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace alhaitham {

namespace {
// EM × 0.1, capped at 100: a total EM of 800 gives 80, while 1200 gives 120 and returns 100.
double masteryBonusOf(const Ctx& c) {
    const double bonus = static_cast<double>(c.r.totalem) * 0.1;
    return bonus > 100 ? 100 : bonus;
}
}  // namespace

Val masteryBonus() {
    // Wraps the function as a Val, so the bonus is read from the context each time a row is
    // evaluated.
    return fn(masteryBonusOf);
}

std::vector<Entry> burstInstances(int mirrors) {
    using R = Results;
    const Entry instance =
        entry({atk(&R::alhaithamparticularfieldatkratio), em(&R::alhaithamparticularfieldemratio)})
            .bonus({masteryBonus()});
    std::vector<Entry> out;
    // Two more instances per mirror: 0 mirrors gives 4 instances, keeping the reaction at k = 0
    // and 3; 3 mirrors gives 10, keeping it at k = 0, 3, 6 and 9.
    const int count = 4 + 2 * mirrors;
    for (int k = 0; k < count; ++k)
        out.push_back(k % 3 == 0 ? instance : instance.ignoringReaction());
    return out;
}

}  // namespace alhaitham

CharacterRows alhaithamRows() {
    using R = Results;
    using namespace alhaitham;
    const Val mirrors = &Switches::alhaithamchisellightmirrorcount;
    // Dendro while at least one mirror is counted, physical otherwise; every normal, charged and
    // plunge row takes this element.
    const Elem e = pick(mirrors > 0, dendro, physical);  // the mirrors infuse his attacks

    const Node normalBlock = group({
        tile(chargedHit(e, "% ×2)"),
             {spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e, "% ×2)"), normalHit(4, e),
                      normalHit(5, e), plungeHit(e), lowPlunge(e), highPlunge(e)})}),
        spacer(),
    });

    // The projection row shows one projection; its title names how many there are.
    const Val projAtk = &R::alhaithammirrorprojectionatkdmgratio;
    const Val projEm = &R::alhaithammirrorprojectionemdmgratio;
    const Val rushAtk = &R::alhaithamuniversalityatkratio;
    const Val rushEm = &R::alhaithamuniversalityemratio;
    // The Rush row always shows; the projection row only with mirrors, and only it and the burst
    // rows take the mastery bonus.
    const Node skillBlock = group({
        damage(tr("Universality: An Elaboration on Form Rush DMG") + ":(" + shortest(rushAtk) +
                   "%ATK + " + shortest(rushEm) + "%EM)",
               {atk(rushAtk), em(rushEm)}, dendro, skill),
        spacer(),
        damage(tr("Mirror Projection DMG") + ":(" + shortest(projAtk) + "%ATK + " +
                   shortest(projEm) + "%EM)×" + whole(mirrors),
               {atk(projAtk), em(projEm)}, dendro, skill)
            .bonus({masteryBonus()})
            .when(mirrors > 0),
        spacer(),
    });

    const Val fieldAtk = &R::alhaithamparticularfieldatkratio;
    const Val fieldEm = &R::alhaithamparticularfieldemratio;
    // The single-instance row always shows; the whole-burst rows that follow are each tied to one
    // exact mirror count.
    std::vector<Node> burstRows{
        damage(tr("Particular Field: Fetters of Phenomena Single Instance DMG") + ":(" +
                   shortest(fieldAtk) + "%ATK + " + shortest(fieldEm) + "%)",
               {atk(fieldAtk), em(fieldEm)}, dendro, burst)
            .bonus({masteryBonus()}),
        spacer(),
    };
    // One whole-burst row per mirror count; a count outside 0 to 3 shows none.
    for (int c = 0; c <= 3; ++c)
        burstRows.push_back(loop(tr("Particular Field: Fetters of Phenomena whole DMG") + ":",
                                 burstInstances(c), dendro, burst)
                                .when(mirrors == c));
    // The closing spacer follows whichever whole-burst row shows, or none.
    burstRows.push_back(spacer());

    // Each box holds one block; the id must match the one the frame looks up through
    // findCharacterRows.
    return {"10000078", {normalBlock}, {skillBlock}, {group(std::move(burstRows))}};
}

}  // namespace skillpanel
