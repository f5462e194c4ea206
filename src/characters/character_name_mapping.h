#pragma once
// The older short names under which earlier builds stored characters, to character ids.
#include <array>

#include "utils/string_table.h"

const std::array<StringPair, 29>& characterNameMapping();
