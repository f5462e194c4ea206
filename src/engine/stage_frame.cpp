// The steps that come before the statistics: early talent values, the any-buff flag and the
// enemy DEF reduction.
#include "engine/engine_talents.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "engine/stat_arithmetic.h"

void stageEarlyTalentValues(PassContext& ctx) {
    engineTalentBlocks().applyEarlyRows(currentTalentLevels(ctx));
}

void stageAnyBuffFlag(PassContext& ctx) {
    const Switches& s = ctx.sw;
    // Party, resonance, team-weapon and manual switches; Baizhu's and Raiden's own buffs do not
    // count while that character is the one being built. The flag tells the damage card that
    // its buff box has no chip, so it counts every switch the box shows a chip for, Superconduct
    // included.
    ctx.r.anybuffselected =
        s.vsetOn || s.pyro2On || s.hydro2On || s.tena4pOn || s.nob4pOn || s.cryo2On || s.geo2On ||
        s.dendro2On || s.dendro2p1On || s.dendro2p2On || s.deepwood4On || s.zhonglieOn ||
        s.superconductOn || s.dragonslayerOn || s.nahidaconstellation2On1 ||
        s.nahidaconstellation2On2 || s.bennetqOn || s.bennetc1On || s.kujoeOn || s.kujouc6On ||
        s.kazuhatOn || s.monaqOn || (s.allthingsareoftheearthOn && !ctx.isCurrent(10000082)) ||
        (s.raideneOn && !ctx.isCurrent(10000052)) || s.goroue1On || s.goroue3On ||
        s.goroutalentOn || s.gorouc6On || s.yunjinqOn || s.yunjinc2On || s.shenheepressOn ||
        s.shenheeholdOn || s.shenheqOn || s.faruzanqOn || s.faruzantalentOn || s.faruzanc6On ||
        s.mikasOn || s.mikac6On || s.elegyfortheendbuffOn || s.freedomswornbuffOn ||
        s.manualatkOn || s.manualCRpercentOn || s.manualatkpercentOn || s.manualCDpercentOn ||
        s.manualEMOn || s.manualDMGpercentOn || s.manualresdebuffOn || s.manualbasicatkOn ||
        s.manualhppercentOn || s.manualdefpercentOn || s.manualERpercentOn;
}

void stageDefReduction(PassContext& ctx) {
    Int reduction = ctx.gs.enemyDefence();
    if (ctx.isCurrent(10000002) && ctx.sw.ayakac4On) reduction = statmath::add(reduction, 30);
    if (ctx.sw.nahidaconstellation2On1) reduction = statmath::add(reduction, 30);
    ctx.r.defreduction = reduction;
}
