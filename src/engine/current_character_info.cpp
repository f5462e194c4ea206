#include "engine/current_character_info.h"

#include <array>
#include <cstdint>

#include "characters/character_info_mapping.h"
#include "engine/pass_context.h"
#include "utils/lookup_failure.h"

namespace {
struct Row {
    std::int64_t id;  // numericId of the row's id; 0 for "diy"
    PassCharacterInfo info;
};

// Built once from the information table, so that a pass compares integers only.
const std::array<Row, kCharacterInfoCount>& rows() {
    static const std::array<Row, kCharacterInfoCount> table = [] {
        std::array<Row, kCharacterInfoCount> out{};
        const auto& mapping = characterInfoMapping();
        for (std::size_t i = 0; i < mapping.size(); ++i) {
            const CharacterInfo& c = mapping[i];
            out[i] = {numericId(c.id), {c.energy, c.wtype == "bow" || c.wtype == "catalyst"}};
        }
        return out;
    }();
    return table;
}
}  // namespace

const PassCharacterInfo& currentCharacterInfo(const PassContext& ctx) {
    // Every id that is not all digits reads as 0; of those only "diy" has a row.
    if (ctx.current != 0 || ctx.sw.currentcharacter == "diy") {
        for (const Row& row : rows())
            if (row.id == ctx.current) return row.info;
    }
    throw LookupFailure("characterInfoMapping has no row " + ctx.sw.currentcharacter);
}
