// The talent step: the current character's block copies its talent rows, each at the level of
// its own talent, into the result slots. Any other character (and "diy") writes nothing, so
// every slot keeps what the last block to write it left.
#include "engine/engine_talents.h"
#include "engine/pass_context.h"
#include "engine/stages.h"

void stageTalentRows(PassContext& ctx) {
    engineTalentBlocks().applyBlock(
        ctx.talentBlock, currentTalentLevels(ctx),
        TalentSwitches{saturatingInt(ctx.sw.yaesesshousakuralv), ctx.sw.cynosacredriteOn});
}
