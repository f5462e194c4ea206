#pragma once
// A switch variable set by its name, for tables of cases that name the switches they change.
#include <string_view>
#include <variant>

#include "variables/switches.h"

// A bool to value != 0, an integer or a real to value (integers past 2^53 do not survive the
// double: set those directly). False when there is no such switch or it holds text.
inline bool setSwitchByName(std::string_view name, double value) {
    const SwitchInfo* info = findSwitch(name);
    if (!info) return false;
    Switches& s = switches();
    if (auto b = std::get_if<bool Switches::*>(&info->member))
        s.** b = value != 0;
    else if (auto i = std::get_if<Int Switches::*>(&info->member))
        s.** i = static_cast<Int>(value);
    else if (auto d = std::get_if<double Switches::*>(&info->member))
        s.** d = value;
    else
        return false;
    return true;
}
