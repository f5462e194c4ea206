// The extra hits that weapon passives deal: a share of total ATK as Physical damage, each as a
// triplet of non-critical, expected and critical damage. Three are computed in every pass; the
// others only while their weapon is equipped, and keep their last values otherwise.
#include <algorithm>

#include "engine/pass_context.h"
#include "engine/stages.h"

namespace {
struct ProcTriplet {
    double Results::*nonCrit;
    double Results::*expected;
    double Results::*crit;
};

struct ProcInputs {
    double atk, cr, cd, physicalBonus, generalBonus, resMult;
    double levelFactor;  // character level + 100
    double denominator;  // the enemy's defence side
};

ProcInputs procInputs(const PassContext& ctx) {
    const Results& r = ctx.r;
    const double level = static_cast<double>(ctx.gs.level());
    // A reduction above 100 % would push the defence factor above 1; it counts at most 100.
    const double reduction = static_cast<double>(std::min<Int>(r.defreduction, 100));
    const double enemyLevel = static_cast<double>(ctx.gs.enemyLevel());
    return {r.totalatk,  r.totalcr,
            r.totalcd,   r.physicaldmgbonus,
            r.dmgbonus,  r.physicalresmult,
            level + 100, (1 - reduction / 100) * (enemyLevel + 100) + 100 + level};
}

// One proc of share k and bonus fraction b.
void writeProc(Results& r, const ProcTriplet& out, const ProcInputs& in, double k, double b) {
    r.*out.crit =
        in.atk * k * (1 + in.cd / 100) * (1 + b) * in.levelFactor / in.denominator * in.resMult;
    const double nonCrit = in.atk * k * (1 + b) * in.levelFactor / in.denominator * in.resMult;
    r.*out.nonCrit = nonCrit;
    // Crit rate counts 0 to 100 %, as in every other expected figure; a rate that is not a
    // number counts as 100.
    const double cr = !(in.cr < 100) ? 100.0 : std::max(in.cr, 0.0);
    r.*out.expected = nonCrit * (1 + (in.cd / 100 * cr) / 100);
}
}  // namespace

void stageWeaponProcs(PassContext& ctx) {
    Results& r = ctx.r;
    const ProcInputs in = procInputs(ctx);
    const double rf = static_cast<double>(ctx.refinement);
    // Shares are whole percents of ATK, a × r + b, turned into a fraction.
    const auto share = [rf](double a, double b) { return (a * rf + b) / 100; };
    const double b = in.physicalBonus / 100 + in.generalBonus / 100;

    writeProc(r,
              {&Results::skywardharpprocdmg, &Results::skywardharpprocdmgexp,
               &Results::skywardharpprocdmgcrit},
              in, 1.25, b);
    if (ctx.isWeapon(12501))
        writeProc(r,
                  {&Results::skywardprideprocdmg, &Results::skywardprideprocdmgexp,
                   &Results::skywardprideprocdmgcrit},
                  in, share(20, 60), b);
    if (ctx.isWeapon(14501)) {
        // The atlas' own general bonus (3r + 9 %) does not apply to its proc.
        writeProc(r,
                  {&Results::skywardatlasprocdmg, &Results::skywardatlasprocdmgexp,
                   &Results::skywardatlasprocdmgcrit},
                  in, share(40, 120), b - share(3, 9));
    }
    if (ctx.isWeapon(12412))
        writeProc(
            r,
            {&Results::sealordprocdmg, &Results::sealordprocdmgexp, &Results::sealordprocdmgcrit},
            in, share(25, 75), b);
    if (ctx.isWeapon(15409))
        writeProc(r,
                  {&Results::theviridescenthuntprocdmg, &Results::theviridescenthuntprocdmgexp,
                   &Results::theviridescenthuntprocdmgcrit},
                  in, share(10, 30), b);
    if (ctx.isWeapon(13403))
        writeProc(r,
                  {&Results::crescentpikeprocdmg, &Results::crescentpikeprocdmgexp,
                   &Results::crescentpikeprocdmgcrit},
                  in, share(5, 15), b);
    if (ctx.isWeapon(13409)) {
        writeProc(r,
                  {&Results::dragonspineprocdmg, &Results::dragonspineprocdmgexp,
                   &Results::dragonspineprocdmgcrit},
                  in, share(15, 65), b);
        writeProc(r,
                  {&Results::dragonspinecryoprocdmg, &Results::dragonspinecryoprocdmgexp,
                   &Results::dragonspinecryoprocdmgcrit},
                  in, share(40, 160), b);
    }
    if (ctx.isWeapon(12411)) {
        writeProc(r,
                  {&Results::snowtombprocdmg, &Results::snowtombprocdmgexp,
                   &Results::snowtombprocdmgcrit},
                  in, share(15, 65), b);
        writeProc(r,
                  {&Results::snowtombcryoprocdmg, &Results::snowtombcryoprocdmgexp,
                   &Results::snowtombcryoprocdmgcrit},
                  in, share(40, 160), b);
    }
    writeProc(r,
              {&Results::skywardbladeprocdmg, &Results::skywardbladeprocdmgexp,
               &Results::skywardbladeprocdmgcrit},
              in, share(5, 15), b);
    writeProc(r,
              {&Results::skywardspineprocdmg, &Results::skywardspineprocdmgexp,
               &Results::skywardspineprocdmgcrit},
              in, share(15, 25), b);
}
