// Elemental reactions: the elemental-mastery bonus of each reaction family, the multiplier of
// every reaction, the flat damage that aggravate and spread add to a hit, and the damage of each
// transformative reaction against the current enemy.
//
// Elemental mastery is an integer. The numerators and denominators below are whole numbers,
// formed as doubles (exact for any mastery a build can reach, and free of integer overflow for
// a value typed far out of range) and divided as reals.
#include <algorithm>

#include "engine/pass_context.h"
#include "engine/stages.h"
#include "variables/party_tables.h"

namespace {
double num(Int v) {
    return static_cast<double>(v);
}

// Baizhu's passive for one reaction family: k per 100000 HP, held at cap from 50000 HP.
struct BaizhuScale {
    double k;
    double cap;
};
constexpr BaizhuScale kBaizhuAdditive{0.8, 0.4};  // aggravate and spread
constexpr BaizhuScale kBaizhuBloom{2, 1.0};       // the bloom family and burning

struct Terms {
    double thunderbird;           // 0.4
    double thunderbirdAggravate;  // 0.2
    double witch;                 // 0.4; vaporize and melt take witchAmp
    double witchAmp;
    double flower;
    double nilou;
    double baizhuOwnAdditive, baizhuPartyAdditive;
    double baizhuOwnBloom, baizhuPartyBloom;
};

double baizhuTerm(double hp, BaizhuScale scale) {
    return hp >= 50000 ? scale.cap : hp * scale.k / 100000;
}

Terms bonusTerms(const PassContext& ctx) {
    const Switches& s = ctx.sw;
    const double hp = ctx.r.totalhp;
    Terms t{};
    t.thunderbird = s.thunderbird4On ? 0.4 : 0.0;
    t.thunderbirdAggravate = s.thunderbird4On ? 0.2 : 0.0;
    t.witch = s.witch4On ? 0.4 : 0.0;
    t.witchAmp = s.witch4On ? 0.15 : 0.0;
    t.flower = s.flower4On ? 0.4 + 0.1 * num(s.flowerstack) : 0.0;
    if (s.allthingsareoftheearthOn) {
        if (ctx.isCurrent(10000082)) {
            t.baizhuOwnAdditive = baizhuTerm(hp, kBaizhuAdditive);
            t.baizhuOwnBloom = baizhuTerm(hp, kBaizhuBloom);
        } else {
            t.baizhuPartyAdditive = baizhuTerm(num(s.baizhuhp), kBaizhuAdditive);
            t.baizhuPartyBloom = baizhuTerm(num(s.baizhuhp), kBaizhuBloom);
        }
    }
    if (s.niloudreamydanceaeonsOn && hp - 30000 > 0)
        t.nilou = std::min((hp - 30000) * 0.00009, 4.0);
    return t;
}

// The additive bonus at mastery em: 5 × em / (em + 1200).
double additiveBonus(double em) {
    return 5 * em / (em + 1200);
}
}  // namespace

void stageReactions(PassContext& ctx) {
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const double em = num(r.totalem);
    const std::int64_t level = ctx.gs.level();
    // Read where each reaction first needs it, so that a level without a base ends the stage
    // at the first reaction that uses it.
    const auto base = [level] { return electroReactionBaseBYlv.at(level); };

    r.ampembonus = 25 * em / (9 * (em + 1400));
    r.transformativeembonus = 16 * em / (em + 2000);
    r.additiveembonus = additiveBonus(em);

    const Terms t = bonusTerms(ctx);
    const double trans = r.transformativeembonus;

    r.aggravatemult = 100 * (1 + r.additiveembonus + t.thunderbirdAggravate + t.baizhuOwnAdditive +
                             t.baizhuPartyAdditive);
    // The +100 and +23 variants price an extra roll of mastery; Baizhu's terms do not depend on
    // mastery, so they stay in, or the gain of the roll would come out negative.
    const auto aggravateAt = [&](double x) {
        return base() * 2 * 1.15 *
               (1 + additiveBonus(em + x) + t.thunderbirdAggravate + t.baizhuOwnAdditive +
                t.baizhuPartyAdditive);
    };
    r.aggravateflat = s.aggravateOn ? base() * 2 * 1.15 * r.aggravatemult / 100 : 0.0;
    r.aggravateflatem100 = s.aggravateOn ? aggravateAt(100) : 0.0;
    r.aggravateflatem23 = s.aggravateOn ? aggravateAt(23) : 0.0;

    r.spreadmult = 100 * (1 + r.additiveembonus + t.baizhuOwnAdditive + t.baizhuPartyAdditive);
    const auto spreadAt = [&](double x) {
        return base() * 2 * 1.25 *
               (1 + additiveBonus(em + x) + t.baizhuOwnAdditive + t.baizhuPartyAdditive);
    };
    r.spreadflat = s.spreadOn ? base() * 2 * 1.25 * r.spreadmult / 100 : 0.0;
    r.spreadflatem100 = s.spreadOn ? spreadAt(100) : 0.0;
    r.spreadflatem23 = s.spreadOn ? spreadAt(23) : 0.0;

    r.superconductmult = 100 * (1 + trans + t.thunderbird);
    r.superconductdmg = base() * 1 * r.superconductmult / 100 * r.cryoresmult;

    r.overloadedmult = 100 * (1 + trans + t.thunderbird + t.witch);
    r.overloadeddmg = base() * 4 * r.overloadedmult / 100 * r.pyroresmult;

    r.bloommult = 100 * (1 + trans + t.flower + t.baizhuOwnBloom + t.baizhuPartyBloom);
    r.bloomdmg = base() * 4 * r.bloommult / 100 * r.dendroresmult;

    // Nilou's cores: Baizhu's own passive does not reach them.
    r.bountifulcorebloommult = 100 * (1 + trans + t.nilou + t.flower + t.baizhuPartyBloom);
    r.bountifulcorebloomdmg = base() * 4 * r.bountifulcorebloommult / 100 * r.dendroresmult;

    r.hyperbloommult =
        100 * (1 + trans + t.thunderbird + t.flower + t.baizhuOwnBloom + t.baizhuPartyBloom);
    r.hyperbloomdmg = base() * 6 * r.hyperbloommult / 100 * r.dendroresmult;

    r.burgeonmult = 100 * (1 + trans + t.witch + t.flower + t.baizhuOwnBloom + t.baizhuPartyBloom);
    r.burgeondmg = base() * 6 * r.burgeonmult / 100 * r.dendroresmult;

    r.burningmult = 100 * (1 + trans + t.witch + t.baizhuOwnBloom + t.baizhuPartyBloom);
    r.burningdmg = base() * 0.5 * r.burningmult / 100 * r.pyroresmult;

    r.electrochargedmult = 100 * (1 + trans + t.thunderbird);
    r.electrochargeddmg = base() * 2.4 * r.electrochargedmult / 100 * r.electroresmult;

    r.shatteredmult = 100 * (1 + trans);
    r.shattereddmg = base() * 3 * r.shatteredmult / 100 * r.physicalresmult;

    // The clam of the "oceanhued" set: only written while the set is on; the skill rows hide it
    // otherwise.
    if (s.oceanhued4On) r.oceanhuedclamdmg = 27000 * r.physicalresmult;

    r.vaporizemult = 100 * (1 + r.ampembonus + t.witchAmp);
    r.meltmult = 100 * (1 + r.ampembonus + t.witchAmp);

    r.swirlmult = 100 * (1 + trans);
    r.swirlhydrodmg = base() * 1.2 * r.swirlmult / 100 * r.hydroresmult;
    r.swirlpyrodmg = base() * 1.2 * r.swirlmult / 100 * r.pyroresmult;
    r.swirlelectrodmg = base() * 1.2 * r.swirlmult / 100 * r.electroresmult;
    r.swirlcryodmg = base() * 1.2 * r.swirlmult / 100 * r.cryoresmult;
}
