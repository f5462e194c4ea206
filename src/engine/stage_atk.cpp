// ATK: the base ATK of character and weapon, which is the base of every ATK percentage here (the
// manual base ATK therefore raises them all), plus the bonus. Several rows are shares of the HP,
// DEF, EM and energy recharge totals that the previous stage has just written.
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "calculator/party_weapons.h"
#include "engine/stat_arithmetic.h"
#include "engine/talent_tables.h"
#include "variables/party_tables.h"

using namespace statmath;

// Needs the character and weapon records in ctx and the HP, DEF, EM and energy recharge totals
// from the previous stage; writes the base ATK, the bonus and their sum.
void stageAtk(PassContext& ctx) {
    const GlobalState& gs = ctx.gs;
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;
    const double refd = static_cast<double>(ref);

    r.charbaseatk = ctx.character->getBaseAtk(ctx.level);
    r.weaponbaseatk = ctx.weapon->getAtk(ctx.weaponLv);
    Int base = add(r.charbaseatk, r.weaponbaseatk);
    // The manual base ATK is added before b is fixed, so every share of b below grows with it.
    if (s.manualbasicatkOn) base = add(base, s.manualbasicatk);
    r.baseatk = base;
    const Int b = base;
    const double bd = static_cast<double>(b);

    const Int subAtkShare = subShare(gs, ArtifactAttr::atkPercent, b);
    const Int mainAtkShare = mainShare(gs, ArtifactAttr::atkPercent, b);
    const Int mainAtk = mainFlat(gs, ArtifactAttr::atk);
    const Int subAtk = subFlat(gs, ArtifactAttr::atk);
    r.weaponatkpercent = ctx.weapon->getAtkPercent(ctx.weaponLv);
    r.charatkpercent = ctx.character->getAtkPercent(ctx.level);
    // Example: b = 900 and a weapon ATK of 41.3 % give 371.7.
    r.weaponatkflat = bd * r.weaponatkpercent / 100;

    double bonus = r.weaponatkflat + static_cast<double>(subAtk);
    bonus += static_cast<double>(mainAtk);
    bonus += static_cast<double>(subAtkShare);
    bonus += static_cast<double>(mainAtkShare);
    bonus += bd * r.charatkpercent / 100;

    if (s.prototypecrescentOn) bonus += percentOf(mul(b, lin(9, ref, 27)));
    if (s.deathmatch1On) bonus += percentOf(mul(b, lin(4, ref, 12)));
    if (s.deathmatch2On) bonus += percentOf(mul(b, lin(6, ref, 18)));
    if (s.pyro2On) bonus += percentOf(mul(b, 25));
    if (s.tena4pOn) bonus += percentOf(mul(b, 20));
    if (s.nob4pOn) bonus += percentOf(mul(b, 20));
    if (s.gladiator2On) bonus += percentOf(mul(b, 18));
    if (s.reminiscenceofshime2On) bonus += percentOf(mul(b, 18));
    if (s.echo2On) bonus += percentOf(mul(b, 18));
    if (s.vermillion2On) bonus += percentOf(mul(b, 18));
    if (s.vermillion4On) bonus += percentOf(mul(b, lin(10, s.vermillionstack, 8)));
    // (4.5 + 1.5 r) % of base per stack: refinement 1 and 4 stacks give 24 %.
    if (ctx.isWeapon(12407))
        bonus += bd * ((4.5 + 1.5 * refd) * static_cast<double>(s.whiteblindstack)) / 100;
    if (s.royal4On) bonus += percentOf(mul(b, 20));
    if (s.dragonslayerOn) bonus += percentOf(mul(b, 48));
    // Scaled by the buffing character's own base ATK from the switch, not by b; a level missing
    // from the table gives 0 rather than ending the pass.
    if (s.bennetqOn)
        bonus += static_cast<double>(s.bennetbasicatk) *
                 (bennetqlvtoratio.orZero(s.bennetqlv) + (s.bennetc1On ? 20 : 0)) / 100;
    if (s.kujoeOn)
        bonus += static_cast<double>(s.kujobasicatk) * kujoelvtoratio.orZero(s.kujoelv) / 100;
    if (s.manualatkOn) bonus += static_cast<double>(s.manualatk);
    if (s.manualatkpercentOn) bonus += percentOf(mul(b, s.manualatkpercent));
    if (s.blackclifflongswordOn)
        bonus +=
            percentOf(mul(b, lin(3, ref, 9))) * static_cast<double>(s.blackclifflongswordstack);
    // At refinement 1 each stack is 3.2 % of base, so 7 stacks give 22.4 %.
    if (s.primordialjadewingedspearOn)
        bonus +=
            bd * (2.5 + 0.7 * refd) / 100 * static_cast<double>(s.primordialjadewingedspearstack);
    if (s.thunderingpulse1On) bonus += percentOf(mul(b, lin(5, ref, 15)));
    // Reads totalhp from the previous stage: at refinement 1 this is 1.2 % of it.
    if (s.jadecutterOn) bonus += r.totalhp * (0.9 + 0.3 * refd) / 100;
    // At refinement 1 this is 0.8 % of total HP, plus another 1 % while hpbelow50On is set.
    if (ctx.isWeapon(13501)) {
        bonus += r.totalhp * (0.6 + 0.2 * refd) / 100;
        if (s.hpbelow50On) bonus += r.totalhp * (0.8 + 0.2 * refd) / 100;
    }
    // Only stack value 1 gives ATK here; a value of 2 feeds the general damage bonus instead.
    if (ctx.isWeapon(14402) && s.widsithstack == 1) bonus += percentOf(mul(b, lin(15, ref, 45)));
    // The paramita share is capped at four times b: HP 30000 at 6 % gives 1800, under the cap of
    // 4000 for b = 1000.
    if (ctx.isCurrent(10000046) && s.hutaoparamitapapilioOn) {
        const double paramita = hutaoParamitaAtkIncrease(saturatingInt(gs.eskillLv()));
        double share = r.totalhp * paramita / 100;
        const Int cap = mul(4, b);  // at most four times the base ATK
        if (share > static_cast<double>(cap)) share = static_cast<double>(cap);
        bonus += share;
    }
    // Energy recharge above 100, times the lin rate, is a percent of b with a cap; a recharge at
    // or below 100 gives no positive term.
    if (s.engulfinglightning1On) {
        double e = (r.totaler - 100) * static_cast<double>(lin(7, ref, 21)) / 100;
        const Int cap = lin(10, ref, 70);
        if (e >= static_cast<double>(cap)) e = static_cast<double>(cap);
        bonus += bd / 100 * e;
    }
    if (ctx.isWeapon(12503)) bonus += percentOf(mul(b, lin(4, ref, 12)));
    if (s.brokenpinesOn) bonus += percentOf(mul(b, lin(5, ref, 15)));
    if (s.pale4On) bonus += percentOf(mul(b, 9, s.palestack));
    if (ctx.isWeapon(12502)) {
        bonus += percentOf(mul(b, lin(5, ref, 15)));
        if (s.wolfOn) bonus += percentOf(mul(b, lin(10, ref, 30)));
    }
    // Stacks times the lin rate, doubled while shielded.
    if (ctx.isWeapon(12504) || ctx.isWeapon(14504)) {
        const Int shield = s.memoryofdustshieldOn ? 2 : 1;
        bonus += percentOf(mul(b, lin(1, ref, 3), s.memoryofduststack, shield));
    }
    if (ctx.isWeapon(13504)) {
        const Int shield = s.vortexshieldOn ? 2 : 1;
        bonus += percentOf(mul(b, lin(1, ref, 3), s.vortexstack, shield));
    }
    // Four stacks take their own lin value; other counts take (7.5 + 2.5 r) % per stack, so
    // refinement 1 and 3 stacks give 30 %.
    if (ctx.isWeapon(15507)) {
        if (s.polarstarstack == 4)
            bonus += percentOf(mul(b, lin(12, ref, 36)));
        else
            bonus += bd * ((7.5 + 2.5 * refd) * static_cast<double>(s.polarstarstack)) / 100;
    }
    if (ctx.isCurrent(10000057) && s.ittoroyaldescentOn)
        bonus += r.totaldef * r.ittodef2atkratio / 100;
    if (ctx.isCurrent(10000023) && s.xianglingbewaresuperhotOn) bonus += percentOf(mul(b, 10));
    // The refinement comes from partyWeaponAtkRefinement, not the equipped weapon; with both
    // switches on, the share is still added once.
    if (s.elegyfortheendbuffOn || s.freedomswornbuffOn)
        bonus += percentOf(mul(b, lin(5, partyWeaponAtkRefinement(s), 15)));
    if (s.glideddream4On) bonus += percentOf(mul(b, 14, s.glideddreamstack));
    // Scaled by the EM total, not by b, with an extra term per scarletsandstack.
    if (ctx.isWeapon(13511))
        bonus += percentOf(add(mul(lin(13, ref, 39), r.totalem),
                               mul(lin(7, ref, 21), r.totalem, s.scarletsandstack)));
    if (ctx.isWeapon(14416)) bonus += percentOf(mul(lin(6, ref, 18), r.totalem));
    if (ctx.isCurrent(10000042) && s.keqingc4On) bonus += percentOf(mul(b, 25));
    if (ctx.isCurrent(10000075) && s.wandererjadeflowerpyroOn) bonus += percentOf(mul(b, 30));
    if (ctx.isWeapon(12511)) {
        if (s.reedsea1On) bonus += percentOf(mul(b, lin(5, ref, 15)));
        if (s.reedsea2On) bonus += percentOf(mul(b, lin(5, ref, 15)));
    }
    if (s.nymph4On) {
        // Stacks 1, 2 and 3 give 7, 16 and 25 %; any other count gives nothing.
        const Int p = s.nymphstack == 1 ? 7 : s.nymphstack == 2 ? 16 : s.nymphstack == 3 ? 25 : 0;
        bonus += percentOf(mul(b, p));
    }
    // A DEF share: the ratio in results, plus 50 while the DEF switch is on, times the DEF total.
    if (ctx.isCurrent(10000034) && s.noellesweepingtimeOn)
        bonus += (r.noellesweepingtimeatkbonusratio + (s.noellesweepingtimedefOn ? 50 : 0)) *
                 r.totaldef / 100;
    if (ctx.isWeapon(15512)) {
        const Int stack = s.thefirstgreatmagicstack;
        if (stack == 1) bonus += percentOf(mul(b, lin(4, ref, 12)));
        if (stack == 2) bonus += percentOf(mul(b, lin(8, ref, 24)));
        // Any count of 3 or more takes the top value.
        if (stack >= 3) bonus += percentOf(mul(b, lin(12, ref, 36)));
    }
    if (ctx.isCurrent(10000086) && s.wriothesleytherereckoningsinOn)
        bonus += percentOf(mul(b, 6, s.wriothesleyreckoningsinstack));
    if (ctx.isWeapon(14513)) bonus += percentOf(mul(b, lin(4, ref, 12)));
    // No switch: the share grows with the party element count alone, 20 % each.
    if (ctx.isCurrent(10000091)) bonus += percentOf(mul(b, 20, s.naviapyroelectrocryohydrocount));
    if (ctx.isWeapon(12512)) bonus += percentOf(mul(b, lin(5, ref, 15)));
    if (s.nighttime2On) bonus += percentOf(mul(b, 18));
    if (s.fragment2On) bonus += percentOf(mul(b, 18));
    if (s.reverie2On) bonus += percentOf(mul(b, 18));

    r.atkbonus = bonus;
    // Total ATK is b plus every bonus above; atkbonus keeps the bonus alone for later reads.
    r.totalatk = bd + r.atkbonus;
}
