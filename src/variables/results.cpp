/*
 * Defines the single Results instance and a descriptor table built from results.def. The table has
 * one entry per RES row, each with no flags.
 */
#include "variables/results.h"

#include <algorithm>

constinit Results gResults{};

const std::array<ResultInfo, kResultCount> kResultInfo = {{
#define RES(T, name, init) {#name, &Results::name, kNoFlags},
#include "variables/results.def"
#undef RES
}};

// A linear scan by exact name returns the first match, or nullptr when there is none.
const ResultInfo* findResult(std::string_view name) {
    auto it = std::find_if(kResultInfo.begin(), kResultInfo.end(),
                           [name](const ResultInfo& i) { return i.name == name; });
    return it == kResultInfo.end() ? nullptr : &*it;
}
