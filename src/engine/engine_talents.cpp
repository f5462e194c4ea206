/*
 * Binds the talent blocks once, resolving each slot name to a double field of the shared results,
 * and logs each unresolved slot once on first use. It also reads the three talent levels,
 * saturated into int.
 */
#include "engine/engine_talents.h"

#include <variant>

#include "engine/pass_context.h"
#include "utils/logging.h"

const TalentBlocks& engineTalentBlocks() {
    static const TalentBlocks blocks([](std::string_view name) -> double* {
        const ResultInfo* info = findResult(name);
        if (!info) return nullptr;
        auto* member = std::get_if<double Results::*>(&info->member);
        return member ? &(results().*(*member)) : nullptr;
    });
    static const bool checked = [] {
        for (const std::string& name : blocks.unresolvedSlots())
            logger().error("talent slot without a result variable: " + name);
        return true;
    }();
    (void)checked;
    return blocks;
}

TalentLevels currentTalentLevels(const PassContext& ctx) {
    return {saturatingInt(ctx.gs.natkLv()), saturatingInt(ctx.gs.eskillLv()),
            saturatingInt(ctx.gs.eburstLv())};
}
