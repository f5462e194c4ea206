#pragma once
// The older short keys under which earlier builds stored weapons, to weapon ids.
#include <array>

#include "utils/string_table.h"

const std::array<StringPair, 76>& weaponNameMapping();
