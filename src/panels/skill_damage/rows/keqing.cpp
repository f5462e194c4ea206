// Keqing (10000042): an electro sword user whose normal attacks take electro by infusion.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows keqingRows() {
    using R = Results;
    const Elem e = pick(&Switches::keqingthunderingpenanceOn, electro, physical);
    const Node normalBlock = group({
        tile(chargedHit(e),
             {spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e), normalHit(4, e),
                      normalHit(5, e), plungeHit(e), lowPlunge(e), highPlunge(e)})}),
        spacer(),
    });

    const Node skillBlock = group({
        spaced({hit("Lightning Stiletto DMG", &R::keqinglightningstilettodmgratio, electro, skill),
                hit("Stellar Restoration Slashing DMG",
                    &R::keqingstellarrestorationslashingdmgratio, electro, skill),
                hit("Thunderclap Slash DMG", &R::keqingthunderclapslashdmgratio, electro, skill)}),
        damage(tr("AoE Electro DMG") + ":(50%)", {atk(50)}, electro, skill)
            .when(&Switches::keqingc1On),
    });

    // The whole burst: the first attack, eight slashes, the last attack. The aggravate addition
    // lands on the first and the last attack and on the third and the sixth slash only.
    const Val first = &R::keqingstarwardswordfirstattackdmgratio;
    const Val slash = &R::keqingstarwardswordconsecutiveslashdmgratio;
    const Val last = &R::keqingstarwardswordlastattackdmgratio;
    std::vector<Entry> entries{entry({atk(first)})};
    for (int i = 1; i <= 8; ++i) {
        const Entry e = entry({atk(slash)});
        entries.push_back(i % 3 == 0 ? e : e.ignoringReaction());
    }
    entries.push_back(entry({atk(last)}));
    const Node burstBlock = group({
        tile(loop(tr("Starward Sword whole DMG") + ":", std::move(entries), electro, burst),
             {spaced({hit("Starward Sword First Attack DMG", first, electro, burst),
                      hit("Starward Sword Consecutive Slash DMG", slash, electro, burst),
                      hit("Starward Sword Last Attack DMG", last, electro, burst)})})
            .open(),
        spacer(),
    });

    return {"10000042", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
