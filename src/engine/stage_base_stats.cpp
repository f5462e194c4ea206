// Energy recharge, HP, DEF and elemental mastery, in this order: the ATK, crit, reaction and
// damage stages read their totals. Each total is a base plus a bonus whose contributions are
// added left to right in a fixed order (the order decides the last bit of a double).
#include "engine/ascension_tables.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "engine/stat_arithmetic.h"
#include "variables/party_tables.h"

using namespace statmath;

namespace {

// Energy recharge runs first because later stages read totaler. The Raiden Shogun's Electro bonus
// in stageElementBonuses and her energy restoration both read it.
void energyRecharge(PassContext& ctx) {
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;

    r.charer = ctx.character->getChargeEfficiency(ctx.level);
    r.weaponer = ctx.weapon->getChargeEfficiency(ctx.weaponLv);
    // The bonus starts from the weapon's value plus both artifact sums, main stats first and then
    // sub-stats. Each switch below adds percentage points, so the Tsuba term of 20 is 20 % energy
    // recharge.
    double bonus = r.weaponer + ctx.gs.getSumMainArtifactAttrValue(ArtifactAttr::erPercent) +
                   ctx.gs.getSumArtifactAttrValue(ArtifactAttr::erPercent);
    if (s.tsuba2On) bonus += 20;
    if (s.manualERpercentOn) bonus += static_cast<double>(s.manualERpercent);
    if (s.engulfinglightning2On) bonus += static_cast<double>(lin(5, ref, 25));
    // The same Keqing switch also adds 15 crit rate in stageCrit.
    if (ctx.isCurrent(10000042) && s.keqingaristocraticdignityOn) bonus += 15;
    r.erbonus = bonus;
    r.totaler = r.charer + r.erbonus;
}

// elementalMastery reads totalhp, which is why hp must finish before it in stageBaseStats.
void hp(PassContext& ctx) {
    const GlobalState& gs = ctx.gs;
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;

    r.charbasehp = ctx.character->getBaseHp(ctx.level);
    r.weaponhppercent = ctx.weapon->getHpPercent(ctx.weaponLv);
    // b keeps the integer base for the statmath helpers, and bd holds the same value as a double
    // for the plain products.
    const Int b = r.charbasehp;
    const double bd = static_cast<double>(b);
    // Worked: a base of 15000 with a weapon HP of 20 % gives 15000 × 20 / 100 = 3000 bonus HP.
    r.weaponhpflat = bd * r.weaponhppercent / 100;
    r.charhppercent = ascensionHpMapping.at(ctx.current, ctx.level, 0.0);

    // Every share is a share of the base HP, never of a total.
    double bonus = r.weaponhpflat + r.charhppercent * bd / 100;
    bonus += static_cast<double>(subFlat(gs, ArtifactAttr::hp));
    bonus += static_cast<double>(mainFlat(gs, ArtifactAttr::hp));
    bonus += static_cast<double>(subShare(gs, ArtifactAttr::hpPercent, b));
    bonus += static_cast<double>(mainShare(gs, ArtifactAttr::hpPercent, b));
    if (s.jadecutterOn) bonus += static_cast<double>(lin(5, ref, 15)) / 100 * bd;
    if (s.tenacity2On) bonus += 0.2 * bd;
    if (s.glow2On) bonus += 0.2 * bd;
    if (ctx.isWeapon(13501)) bonus += static_cast<double>(lin(5, ref, 15)) / 100 * bd;
    // Ayato's term needs both the switch and at least three stacks; fewer stacks add no part of
    // it.
    if (ctx.isCurrent(10000066) && s.ayatoc2On && s.ayatonamisenstack >= 3) bonus += 0.5 * bd;
    if (ctx.isWeapon(15508)) bonus += percentOf(mul(b, lin(4, ref, 12)));
    if (ctx.isCurrent(10000060)) {
        const Int types = s.yelanpartyelementtypes;
        // Fewer than four element types give 6 points each, so 3 types add 18 % of base. Exactly
        // four jumps to 30 %, and any value above four adds nothing from either line.
        if (types < 4) bonus += static_cast<double>(mul(types, 6)) / 100 * bd;
        if (types == 4) bonus += 0.3 * bd;
        if (s.yelanc4On) bonus += static_cast<double>(mul(s.yelanc4stack, 10)) / 100 * bd;
    }
    if (s.hydro2On) bonus += 0.25 * bd;
    if (ctx.isWeapon(11511)) bonus += static_cast<double>(lin(5, ref, 15)) / 100 * bd;
    if (ctx.isWeapon(12511) && s.reedsea3On)
        bonus += static_cast<double>(lin(8, ref, 24)) / 100 * bd;
    if (ctx.isCurrent(10000079) && s.dehyac1On) bonus += 0.2 * bd;
    if (ctx.isWeapon(14514)) bonus += static_cast<double>(lin(4, ref, 12)) / 100 * bd;
    if (ctx.isWeapon(14424)) bonus += static_cast<double>(lin(8, ref, 24)) / 100 * bd;
    if (s.manualhppercentOn) bonus += percentOf(mul(b, s.manualhppercent));
    // The weapon's HP and DMG effects are exclusive chips: only the HP one adds HP.
    if (ctx.isWeapon(14425) && s.weapon14425hpOn) bonus += 0.24 * bd;
    // Worked: an overlimit of 100 gives 100 × 0.35 = 35 % of base HP.
    if (ctx.isCurrent(10000089) && s.furinac2On)
        bonus += static_cast<double>(s.furinafanfareoverlimit) * 0.35 / 100 * bd;
    // Each stack adds (10.5 + 3.5 × refinement) % of base: refinement 1 with 2 stacks gives 14 × 2
    // = 28 %.
    if (ctx.isWeapon(11513))
        bonus += (10.5 + 3.5 * static_cast<double>(ref)) *
                 static_cast<double>(s.weapon11513stack2) / 100 * bd;
    r.hpbonus = bonus;
    r.totalhp = bd + r.hpbonus;
}

// DEF has the same shape as hp: base DEF plus a bonus built only from shares of that base. Nothing
// here reads totalhp or totaler, so its place relative to hp does not change the result.
void def(PassContext& ctx) {
    const GlobalState& gs = ctx.gs;
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;

    r.charbasedef = ctx.character->getBaseDef(ctx.level);
    const Int b = r.charbasedef;
    const double bd = static_cast<double>(b);
    r.chardefpercent = ascensionDefMapping.at(ctx.current, ctx.level, 0.0);
    r.weapondefpercent = ctx.weapon->getDefPercent(ctx.weaponLv);
    r.weapondefflat = bd * r.weapondefpercent / 100;

    // No artifact has a flat DEF main stat; only the sub-stat sum counts.
    double bonus = r.chardefpercent * bd / 100 + r.weapondefflat;
    bonus += static_cast<double>(subFlat(gs, ArtifactAttr::def));
    bonus += static_cast<double>(subShare(gs, ArtifactAttr::defPercent, b));
    bonus += static_cast<double>(mainShare(gs, ArtifactAttr::defPercent, b));
    if (s.deathmatch1On) bonus += percentOf(mul(b, lin(4, ref, 12)));
    if (ctx.isWeapon(12510)) bonus += percentOf(mul(b, lin(7, ref, 21)));
    // Each stack adds (4.5 + 1.5 × refinement) % of base: refinement 5 with 4 stacks gives 12 × 4
    // = 48 %.
    if (ctx.isWeapon(12407))
        bonus += bd *
                 ((4.5 + 1.5 * static_cast<double>(ref)) * static_cast<double>(s.whiteblindstack)) /
                 100;
    if (s.husk2On) bonus += percentOf(mul(b, 30));
    // The same huskstack also raises the Geo DMG bonus by 6 per stack in stageElementBonuses.
    if (s.husk4On) bonus += percentOf(mul(b, 6, s.huskstack));
    if (s.eulagrimheart2On) bonus += percentOf(mul(b, 30, s.eulagrimheartstack));
    // This is a flat amount looked up by Gorou's level, not a share of the base.
    if (s.goroue1On) bonus += static_cast<double>(gorouelvtodef.orZero(s.gorouelv));
    if (s.goroutalentOn) bonus += percentOf(mul(b, 25));
    if (s.manualdefpercentOn) bonus += percentOf(mul(b, s.manualdefpercent));
    if (ctx.isWeapon(11514)) bonus += percentOf(mul(b, lin(5, ref, 15)));
    r.defbonus = bonus;
    r.totaldef = bd + r.defbonus;
}

// Mastery stays an Int from base to total. The only double inputs, the two HP-based terms and
// Nahida's share, pass through roundSat before they are added.
void elementalMastery(PassContext& ctx) {
    const GlobalState& gs = ctx.gs;
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;
    const double refd = static_cast<double>(ref);

    r.weaponem = ctx.weapon->getElementMastery(ctx.weaponLv);
    // The weapon's mastery counts as base here, not bonus, so it reaches Nahida's share through
    // highestem.
    r.baseem = add(ascensionEmMapping.at(ctx.current, ctx.level, Int{0}), r.weaponem);

    Int bonus = add(subFlat(gs, ArtifactAttr::em), mainFlat(gs, ArtifactAttr::em));
    if (s.troupe2On) bonus = add(bonus, 80);
    if (ctx.isWeapon(14402) && s.widsithstack == 3) bonus = add(bonus, lin(60, ref, 180));
    if (ctx.isCurrent(10000069) && s.tighnarikeensightOn) bonus = add(bonus, 50);
    // The two dendro2p switches add only while dendro2On is on; on their own they change nothing
    // here.
    if (s.dendro2On) {
        bonus = add(bonus, 50);
        if (s.dendro2p1On) bonus = add(bonus, 20);
        if (s.dendro2p2On) bonus = add(bonus, 30);
    }
    if (s.manualEMOn) bonus = add(bonus, s.manualEM);
    if (s.elegyfortheendbuffOn) bonus = add(bonus, lin(25, s.elegyfortheendref, 75));
    if (s.glideddream2On) bonus = add(bonus, 80);
    if (s.flower2On) bonus = add(bonus, 80);
    if (s.glideddream4On) bonus = add(bonus, mul(sub(3, s.glideddreamstack), 50));
    // Tighnari's constellation 4 is shown, and so counts, only while he is the one built.
    if (ctx.isCurrent(10000069) && s.tighnaric4On1) bonus = add(bonus, 60);
    if (ctx.isCurrent(10000069) && s.tighnaric4On2) bonus = add(bonus, 60);
    if (ctx.isCurrent(10000070) && s.niloucourtdancingpetalsOn) bonus = add(bonus, 100);
    // This reads totalhp, so hp must already have run. At 40000 HP, refinement 1 and 3 stacks give
    // 40000 × 0.12 × 3 / 100 = 144 before roundSat.
    if (ctx.isWeapon(11511))
        bonus = add(bonus, roundSat(r.totalhp * (0.09 + 0.03 * refd) *
                                    static_cast<double>(s.khajstack) / 100));
    // Worked: refinement 1 at 40000 HP gives 40000 × 0.2 / 100 = 80 before roundSat.
    if (s.khajOn) bonus = add(bonus, roundSat(r.totalhp * (0.15 + 0.05 * refd) / 100));
    if (ctx.isCurrent(10000071) && s.cynosacredriteOn) bonus = add(bonus, 100);
    if (ctx.isWeapon(14511)) bonus = add(bonus, mul(lin(8, ref, 24), sub(s.atfdstack, 1)));
    if (ctx.isCurrent(10000073) && s.nahidac4On)
        bonus = add(bonus, lin(20, s.nahidaseedsskandhacount, 80));
    if (ctx.isCurrent(10000078) && s.alhaithamc2On) bonus = add(bonus, mul(50, s.alhaithamc2stack));
    if (ctx.isWeapon(14424)) bonus = add(bonus, lin(10, ref, 30));
    if (ctx.isCurrent(10000082) && s.baizhuc4On) bonus = add(bonus, 80);
    r.embonus = bonus;

    // With her own-highest switch on, the share reads her base plus bonus without the share
    // itself, so it cannot feed back into itself. Otherwise it reads the party's highest mastery
    // typed into the switches.
    r.highestem = s.nahidaownemhighestOn ? add(r.baseem, r.embonus) : s.partyhighestem;
    Int nahida = 0;
    // Both of her switches are needed. The share is a quarter of the highest mastery, limited to
    // 250, which the quarter reaches at 1000 mastery.
    if (ctx.isCurrent(10000073) && s.nahidaillusoryheartOn && s.nahidacompassionilluminatedOn) {
        nahida = roundSat(static_cast<double>(r.highestem) * 0.25);
        if (nahida > 250) nahida = 250;
    }
    r.nahidaembonus = nahida;
    r.totalem = add(add(r.baseem, r.embonus), r.nahidaembonus);
}

}  // namespace

void stageBaseStats(PassContext& ctx) {
    // Order matters: elementalMastery reads totalhp from hp. Energy recharge, HP and DEF do not
    // depend on one another.
    energyRecharge(ctx);
    hp(ctx);
    def(ctx);
    elementalMastery(ctx);
}
