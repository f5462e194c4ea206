// Damage bonuses by attack kind (normal, charged, plunging, skill, burst), the general bonus that
// every attack takes, and the extra term of "amos" that the skill rows read.
//
// The refinement and the stack counts are carried as doubles: every term is a small whole number
// or a multiple of a tenth, exact in a double, and a stack count typed far out of range cannot
// overflow an integer product.
#include <algorithm>

#include "engine/current_character_info.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "variables/party_tables.h"

namespace {
// Every Int switch or result enters the sums as a double through here.
double num(Int v) {
    return static_cast<double>(v);
}

// (a × r + b), doubled when `twice`: the weapon terms that a switch doubles.
double twiceIf(bool twice, double term) {
    return twice ? 2 * term : term;
}

// Sum of the normal attack bonus percents; r is the refinement as a double, read by every weapon
// term.
double normalAttackBonus(const PassContext& ctx, double r) {
    const Switches& s = ctx.sw;
    const Results& res = ctx.r;
    double sum = 0.0;
    if (s.amos1On) sum += 3 * r + 9;
    if (s.amos2On) sum += (2 * r + 6) * num(s.amosstack);
    if (s.rustOn) sum += 10 * r + 30;
    if (s.reminiscenceofshime4On) sum += 50;
    if (s.desert4On) sum += 40;
    if (ctx.isCurrent(10000002) && s.ayakaamatsumiOn) sum += 30;
    // Only while the set switch is on, this looks up the character table, which throws
    // LookupFailure for an id with no row and so ends the pass at this stage.
    if (s.gladiator4On && !currentCharacterInfo(ctx).bowOrCatalyst) sum += 35;
    if (s.thunderingpulse2On) {
        // Stacks 1 and 2 take the lower tiers; any other count, 0 included, takes the top one.
        switch (s.thunderingpulsestack) {
            case 1:
                sum += 3 * r + 9;
                break;
            case 2:
                sum += 6 * r + 18;
                break;
            default:
                sum += 10 * r + 30;
                break;
        }
    }
    if (s.theblackswordOn) sum += 5 * r + 15;
    if (s.shenheeholdOn) sum += 15;
    if (s.yunjinc2On) sum += 15;
    if (s.bolide4On) sum += 40;
    if (ctx.isCurrent(10000026) && s.xiaobaneallevilOn) sum += res.xiaodmgbonusratio;
    // Doubled while the hamayumi switch is on: 16 or 32 at refinement 1.
    if (ctx.isWeapon(15414)) sum += twiceIf(s.hamayumiOn, 4 * r + 12);
    if (ctx.isWeapon(13301)) sum += 6 * r + 18;
    if (ctx.isWeapon(11510)) sum += (5 * r + 15) * num(s.haranstack);
    if (ctx.isCurrent(10000066) && s.ayatokamisatoartOn) sum += res.ayatosuiyuudmgbonusratio;
    if (s.heartofdepth4On) sum += 30;
    // Uses the party weapon's refinement from freedomswornref, not r.
    if (s.freedomswornbuffOn) sum += 4 * num(s.freedomswornref) + 12;
    if (ctx.isWeapon(15304)) sum += 6 * r + 30;
    if (ctx.isWeapon(14512)) sum += (3.6 + 1.2 * r) * num(s.tulaytullahstack);
    if (s.marechaussee2On) sum += 15;
    if (ctx.isWeapon(14513)) sum += (4 * r + 12) * num(s.weapon14513stack);
    if (ctx.isWeapon(14426)) sum += (2 * r + 6) * num(s.weapon14426stack);
    if (ctx.isCurrent(10000091) && s.naviadistributionchannelsOn) sum += 40;
    if (ctx.isWeapon(11514)) sum += twiceIf(s.weapon11514On, 4 * r + 12);
    return sum;
}

// Follows the normal attack list with its own values; the amos terms match those for normal
// attacks.
double chargedAttackBonus(const PassContext& ctx, double r) {
    const Switches& s = ctx.sw;
    const Results& res = ctx.r;
    double sum = 0.0;
    if (s.reminiscenceofshime4On) sum += 50;
    if (s.desert4On) sum += 40;
    if (s.amos1On) sum += 3 * r + 9;
    if (s.amos2On) sum += (2 * r + 6) * num(s.amosstack);
    // A flat -10 whatever the refinement.
    if (s.rustOn) sum += -10;
    if (ctx.isCurrent(10000002) && s.ayakaamatsumiOn) sum += 30;
    if (ctx.isCurrent(10000002) && s.ayakac6On) sum += 298;
    if (s.troupe4On) sum += 35;
    if (s.theblackswordOn) sum += 5 * r + 15;
    if (s.shenheeholdOn) sum += 15;
    if (s.bolide4On) sum += 40;
    if (s.heartofdepth4On) sum += 30;
    if (ctx.isCurrent(10000026) && s.xiaobaneallevilOn) sum += res.xiaodmgbonusratio;
    if (ctx.isWeapon(15414)) sum += twiceIf(s.hamayumiOn, 3 * r + 9);
    if (s.freedomswornbuffOn) sum += 4 * num(s.freedomswornref) + 12;
    // 0.06 per EM point up to 60: EM 800 gives 48, EM 1200 gives 60.
    if (ctx.isCurrent(10000069)) sum += std::min(0.06 * num(res.totalem), 60.0);
    if (ctx.isWeapon(15304)) sum += 6 * r + 30;
    if (ctx.isCurrent(10000034) && s.noellec2On) sum += 15;
    if (s.marechaussee2On) sum += 15;
    if (ctx.isWeapon(15512)) sum += 4 * r + 12;
    if (ctx.isWeapon(14514)) sum += (4 * r + 10) * num(s.weapon14514stack);
    if (ctx.isWeapon(14513)) sum += (10.5 + 3.5 * r) * num(s.weapon14513stack);
    if (ctx.isWeapon(14426)) sum += (4.5 + 1.5 * r) * num(s.weapon14426stack);
    if (ctx.isCurrent(10000091) && s.naviadistributionchannelsOn) sum += 40;
    return sum;
}

// Takes no refinement: none of its terms depends on the equipped weapon's.
double plungeAttackBonus(const PassContext& ctx) {
    const Switches& s = ctx.sw;
    double sum = 0.0;
    if (s.reminiscenceofshime4On) sum += 50;
    if (s.desert4On) sum += 40;
    if (s.shenheeholdOn) sum += 15;
    if (ctx.isCurrent(10000026) && s.xiaobaneallevilOn) sum += ctx.r.xiaodmgbonusratio;
    if (s.freedomswornbuffOn) sum += 4 * num(s.freedomswornref) + 12;
    if (ctx.isCurrent(10000091) && s.naviadistributionchannelsOn) sum += 40;
    return sum;
}

double skillBonus(const PassContext& ctx, double r) {
    const Switches& s = ctx.sw;
    double sum = 0.0;
    if (s.shenheepressOn) sum += 15;
    // 0.15 per EM point with no cap: EM 400 adds 60.
    if (ctx.isCurrent(10000058)) sum += 0.15 * num(ctx.r.totalem);
    if (ctx.isWeapon(15507)) sum += 3 * r + 9;
    if (ctx.isCurrent(10000026)) sum += num(s.xiaodissolutioneonvalue);
    if (ctx.isWeapon(14509)) sum += (3 * r + 9) * num(s.kagurastack);
    if (ctx.isWeapon(15402)) sum += 6 * r + 18;
    if (s.glow4On) sum += 8 * num(s.glowstack) + 10;
    if (s.golden2On) sum += 20;
    if (s.golden4On) sum += 25;
    // The off-field term adds only on top of golden4On.
    if (s.golden4On && s.golden4offfieldOn) sum += 25;
    if (ctx.isWeapon(11513)) sum += (2 * r + 6) * num(s.weapon11513stack1);
    if (ctx.isWeapon(11413)) sum += 4 * r + 12;
    if (ctx.isWeapon(12512)) sum += (13.5 + 4.5 * r) * num(s.weapon12512stack);
    if (ctx.isWeapon(11514)) sum += twiceIf(s.weapon11514On, 6 * r + 18);
    return sum;
}

// The burst bonus; the energy term below also reads the character table and can throw like the
// gladiator one.
double burstBonus(const PassContext& ctx, double r) {
    const Switches& s = ctx.sw;
    const Results& res = ctx.r;
    double sum = 0.0;
    if (s.royal2On) sum += 20;
    // A quarter of the energy recharge, capped at 75: recharge 250 gives 62.5, and 320 gives 75.
    if (s.tsuba4On) sum += std::min(res.totaler / 4, 75.0);
    if (ctx.isWeapon(13415)) sum += 4 * r + 12;
    if (ctx.isWeapon(15507)) sum += 3 * r + 9;
    if (ctx.isCurrent(10000052)) sum += 90 * res.raidentranscendencebuffratio;
    // For another character under the raidenelv buff: the current burst energy cost times the
    // table ratio, with 0 for a missing level.
    if (!ctx.isCurrent(10000052) && s.raideneOn)
        sum += currentCharacterInfo(ctx).energy * raidenelvtoratio.orZero(s.raidenelv);
    if (ctx.isWeapon(12412)) sum += 3 * r + 9;
    if (s.shenheepressOn) sum += 15;
    if (ctx.isWeapon(15402)) sum += 6 * r + 18;
    if (ctx.isCurrent(10000069)) sum += std::min(0.06 * num(res.totalem), 60.0);
    if (s.glow4On) sum += 8 * num(s.glowstack) + 10;
    return sum;
}

double generalBonus(const PassContext& ctx, double r) {
    const Switches& s = ctx.sw;
    const Results& res = ctx.r;
    double sum = 0.0;
    // A missing monaqlv level gives 0 rather than throwing.
    if (s.monaqOn) sum += num(monaqlvtoratio.orZero(s.monaqlv));
    if (s.thundersoother4On) sum += 35;
    if (s.primordialjadewingedspearmaxOn) sum += 3 * r + 9;
    if (s.dragonsbaneOn) sum += 4 * r + 16;
    if (s.manualDMGpercentOn) sum += num(s.manualDMGpercent);
    if (ctx.isWeapon(12501)) sum += 2 * r + 6;
    // (2 r + 6) per stack: refinement 1 and 4 stacks give 32.
    if (ctx.isWeapon(14502)) sum += (2 * r + 6) * num(s.lostprayerstack);
    if (ctx.isWeapon(14501)) sum += 3 * r + 9;
    if (ctx.isWeapon(12409)) sum += (r + 5) * num(s.serpentstack);
    if (s.geo2On) sum += 15;
    if (ctx.isCurrent(10000026) && s.xiaobaneallevilOn) sum += num(s.xiaoconquerorevilvalue);
    // Only the third stack adds this general term; each stack also adds to the skill bonus above.
    if (ctx.isWeapon(14509) && s.kagurastack == 3) sum += 3 * r + 9;
    if (ctx.isWeapon(14402) && s.widsithstack == 2) sum += 12 * r + 36;
    if (ctx.isWeapon(15508)) sum += 5 * r + 15;
    if (ctx.isCurrent(10000060) && s.yelanadapteaseOn) sum += s.yelanadaptdmgbonus;
    if (ctx.isWeapon(11503)) sum += 7.5 + 2.5 * r;
    if (ctx.isWeapon(11407)) sum += (4.5 + 1.5 * r) * num(s.ironstingstack);
    // Grows as atfdstack falls: at refinement 1, 0 stacks give 40 and 4 stacks give 0.
    if (ctx.isWeapon(14511)) sum += (4 * r + 6) * (4 - num(s.atfdstack));
    if (s.magicguideOn) sum += 3 * r + 9;
    if (ctx.isWeapon(11405)) sum += 4 * r + 16;
    // HP in thousands times (0.1 + 0.2 r), capped at 8 r + 4: at refinement 1, HP 40000 gives 12,
    // just at the cap of 12.
    if (ctx.isWeapon(14505)) sum += std::min(res.totalhp / 1000 * (0.1 + 0.2 * r), 8 * r + 4);
    // The fanfare count times the ratio in results, so the bonus follows the switch's count
    // directly.
    if (ctx.isCurrent(10000089)) sum += res.furinafanfaredmgratio * num(s.furinafanfare);
    if (ctx.isWeapon(13512)) sum += 4 * r + 8;
    // A second term once lifebondpercent from an earlier stage reaches 30.
    if (ctx.isWeapon(13512) && res.lifebondpercent >= 30) sum += 8 * r + 16;
    if (s.fragment4On) sum += 18 * num(s.fragmentstack);
    if (s.reverie4On) sum += 10 * num(s.reveriestack);
    if (ctx.isWeapon(11515)) sum += (4 * r + 12) * num(s.weapon11515stack);
    return sum;
}

// The share of "amos" that grows while the arrow flies, as the skill rows count it: full three
// stacks up to two, then one stack less for each stack above.
double amosBonus(const PassContext& ctx, double r) {
    const Switches& s = ctx.sw;
    if (!s.amos2On) return 0.0;
    // At refinement 1 one stack is worth 8, so up to two stacks give 24, and 3, 4 and 5 stacks
    // give 16, 8 and 0.
    if (s.amosstack <= 2) return (2 * r + 6) * 3;
    return (2 * r + 6) * (5 - num(s.amosstack));
}
}  // namespace

// Each field is written whole on every pass, so a switch turned off drops its term. The results
// the helpers read (totalem, totaler, totalhp, lifebondpercent and the character ratios) are taken
// as they stand in results.
void stageAttackKindBonuses(PassContext& ctx) {
    // The refinement enters every term as a double, exact for 1 to 5.
    const double r = num(ctx.refinement);
    Results& res = ctx.r;
    res.normalatkdmgbonus = normalAttackBonus(ctx, r);
    res.chargedatkdmgbonus = chargedAttackBonus(ctx, r);
    res.plungeatkdmgbonus = plungeAttackBonus(ctx);
    res.skilldmgbonus = skillBonus(ctx, r);
    res.burstdmgbonus = burstBonus(ctx, r);
    res.dmgbonus = generalBonus(ctx, r);
    res.amosdmgbonus = amosBonus(ctx, r);
}
