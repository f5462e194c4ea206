#pragma once
// The program-wide switch, stack, typed-value and status variables. Controls write them directly
// and then call GlobalState::updateBuff(); the engine, the formulas and the panels read them.
#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

#include "variables/var_types.h"

struct Switches {
#define VAR(T, name, init, flags) T name = init;
#include "variables/switches.def"
#undef VAR
    bool operator==(const Switches&) const = default;
};

inline constexpr std::size_t kSwitchCount = 0
#define VAR(T, name, init, flags) +1
#include "variables/switches.def"
#undef VAR
    ;

using SwitchMember =
    std::variant<bool Switches::*, Int Switches::*, double Switches::*, Text Switches::*>;

struct SwitchInfo {
    std::string_view name;
    SwitchMember member;
    unsigned flags;
};

// Every switch variable in list order: build-record keys first, in record order.
extern const std::array<SwitchInfo, kSwitchCount> kSwitchInfo;

// The one program-wide instance. Tests start from `switches() = {}`.
Switches& switches();

// The descriptor of the variable with that name, or nullptr.
const SwitchInfo* findSwitch(std::string_view name);

// The clear action of the main window: every bool build-record key becomes false (the typed
// values, levels and stacks keep theirs). The caller then calls GlobalState::updateBuff().
void clearRecordSwitches(Switches& s);
