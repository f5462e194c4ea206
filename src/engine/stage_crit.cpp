// Crit rate and crit damage. `totalcr` is kept without a limit (Sangonomiya Kokomi's is usually
// negative); the damage formula limits it where it forms an expected value.
#include "engine/ascension_tables.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "engine/stat_arithmetic.h"

using namespace statmath;

// Crit rate and crit damage each follow the base-stat pattern: an ascension-table character part
// plus a bonus summed left to right. The Nilou terms read totalhp, so the base stats must already
// be computed.
void stageCrit(PassContext& ctx) {
    const GlobalState& gs = ctx.gs;
    const Switches& s = ctx.sw;
    Results& r = ctx.r;
    const Int ref = ctx.refinement;
    const double refd = static_cast<double>(ref);

    r.charcr = ascensionCrMapping.at(ctx.current, ctx.level, 5.0);
    r.weaponcr = ctx.weapon->getCritical(ctx.weaponLv);
    double cr = r.weaponcr + gs.getSumMainArtifactAttrValue(ArtifactAttr::crPercent) +
                gs.getSumArtifactAttrValue(ArtifactAttr::crPercent);
    if (ctx.isCurrent(10000037) && s.ganyuundividedheartOn) cr += 20;
    if (s.skywardblade1On) cr += static_cast<double>(lin(1, ref, 3));
    if (s.skywardspine1On) cr += static_cast<double>(lin(2, ref, 6));
    if (s.blizzard4cryoOn) cr += 20;
    if (s.blizzard4frozenOn) cr += 20;
    if (s.cryo2On) cr += 15;
    if (s.manualCRpercentOn) cr += static_cast<double>(s.manualCRpercent);
    if (s.hutaoc6On) cr += 100;  // no current-character test
    if (ctx.isWeapon(11302)) cr += 10.5 + 3.5 * refd;
    if (ctx.isCurrent(10000054)) cr += -100;
    if (ctx.isCurrent(10000070) && s.nilouc6On) {
        // This term is 0.06 % of total HP, limited to 30 points; the limit is reached at 50000 HP.
        double share = r.totalhp * 0.0006;
        if (share > 30) share = 30;
        cr += share;
    }
    if (ctx.isCurrent(10000042) && s.keqingaristocraticdignityOn) cr += 15;
    if (ctx.isCurrent(10000075) && s.wandererjadeflowercryoOn) cr += 20;
    if (ctx.isWeapon(11512)) cr += static_cast<double>(lin(1, ref, 3));
    if (ctx.isCurrent(10000078) && s.alhaithamc6On) cr += 10;
    if (s.marechaussee4On) cr += static_cast<double>(mul(12, s.marechausseestack));
    // This stack term needs a life bond of 100 % or more. The shade switch on the next line does
    // not depend on it.
    if (ctx.isCurrent(10000098) && r.lifebondpercent >= 100)
        cr += static_cast<double>(mul(10, s.clorindelawfulremunerationstack));
    if (ctx.isCurrent(10000098) && s.clorindeglimbrightshadedmgOn) cr += 10;
    r.crbonus = cr;
    r.totalcr = r.charcr + r.crbonus;
    // This value is kept apart from totalcr and never added to it here. Weapon 13415 gives 6 at
    // refinement 1 and 12 at refinement 5.
    r.burstcrbonus = ctx.isWeapon(13415) ? 4.5 + 1.5 * refd : 0.0;

    r.charcd = ascensionCdMapping.at(ctx.current, ctx.level, 50.0);
    r.weaponcd = ctx.weapon->getCriticalDamage(ctx.weaponLv);
    double cd = r.weaponcd + gs.getSumMainArtifactAttrValue(ArtifactAttr::cdPercent) +
                gs.getSumArtifactAttrValue(ArtifactAttr::cdPercent);
    if (s.skywardharpOn) cd += static_cast<double>(lin(5, ref, 15));
    if (s.kujouc6On) cd += 60;
    // Each of Gorou's constellation-6 tiers needs its own skill switch; with both on they add 40.
    if (s.gorouc6On && s.goroue1On) cd += 10;
    if (s.gorouc6On && s.goroue3On) cd += 30;
    if (s.faruzanc6On) cd += 40;
    if (ctx.isCurrent(10000070) && s.nilouc6On) {
        // This term is 0.12 % of total HP, limited to 60; like the rate term, it stops growing at
        // 50000 HP.
        double share = r.totalhp * 0.0012;
        if (share > 60) share = 60;
        cd += share;
    }
    if (s.manualCDpercentOn) cd += static_cast<double>(s.manualCDpercent);
    if (ctx.isCurrent(10000078) && s.alhaithamc6On) cd += 70;
    if (ctx.isCurrent(10000084) && s.lyneyc2On) cd += static_cast<double>(mul(20, s.lyneyc2stack));
    if (ctx.isCurrent(10000098) && s.clorindeglimbrightshadedmgOn) cd += 70;
    if (ctx.isWeapon(11515)) cd += static_cast<double>(lin(5, ref, 15));
    r.cdbonus = cd;
    r.totalcd = r.charcd + r.cdbonus;
}
