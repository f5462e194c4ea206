#pragma once
// The program-wide results of the statistics engine. The engine writes them; the damage
// formula, the resistance formula and the panels read them.
#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

#include "variables/var_types.h"

struct Results {
#define RES(T, name, init) T name = init;
#include "variables/results.def"
#undef RES
};

inline constexpr std::size_t kResultCount = 0
#define RES(T, name, init) +1
#include "variables/results.def"
#undef RES
    ;

using ResultMember = std::variant<bool Results::*, Int Results::*, double Results::*>;

struct ResultInfo {
    std::string_view name;
    ResultMember member;
    unsigned flags;
};

// Every result variable in list order (the order of the engine's stages).
extern const std::array<ResultInfo, kResultCount> kResultInfo;

// The one program-wide instance; plain data, so reading it costs no initialisation check.
// Tests start from `results() = {}`.
extern constinit Results gResults;
inline Results& results() { return gResults; }

// The descriptor of the result with that name, or nullptr.
const ResultInfo* findResult(std::string_view name);
