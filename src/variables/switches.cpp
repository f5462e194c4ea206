/*
 * Expands switches.def into a descriptor table whose entries carry each row's flags. It also
 * provides the lazily made single Switches instance, a lookup by name, and the clear action.
 */
#include "variables/switches.h"

#include <algorithm>

const std::array<SwitchInfo, kSwitchCount> kSwitchInfo = {{
#define VAR(T, name, init, flags) {#name, &Switches::name, flags},
#include "variables/switches.def"
#undef VAR
}};

Switches& switches() {
    static Switches instance;
    return instance;
}

const SwitchInfo* findSwitch(std::string_view name) {
    auto it = std::find_if(kSwitchInfo.begin(), kSwitchInfo.end(),
                           [name](const SwitchInfo& i) { return i.name == name; });
    return it == kSwitchInfo.end() ? nullptr : &*it;
}

// Only descriptors that carry kRecord and point to a bool member are reset. Int, double and Text
// members with kRecord are left unchanged.
void clearRecordSwitches(Switches& s) {
    for (const SwitchInfo& info : kSwitchInfo) {
        if (!(info.flags & kRecord)) continue;
        if (auto* flag = std::get_if<bool Switches::*>(&info.member)) s.** flag = false;
    }
}
