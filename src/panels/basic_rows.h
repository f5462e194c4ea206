#pragma once
// The row tables of the basic panel's sections.
#include <span>

#include "panels/row_table.h"

namespace basic_rows {
std::span<const RowDesc> attack();
std::span<const RowDesc> health();
std::span<const RowDesc> defence();
std::span<const RowDesc> energyRecharge();
std::span<const RowDesc> shield();
std::span<const RowDesc> healing();
}  // namespace basic_rows
