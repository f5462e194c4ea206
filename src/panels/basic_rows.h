#pragma once
// The row tables of the basic panel's sections.
#include <span>

#include "panels/row_table.h"

namespace basic_rows {
std::span<const RowSpec> attack();
std::span<const RowSpec> health();
std::span<const RowSpec> defence();
std::span<const RowSpec> energyRecharge();
std::span<const RowSpec> shield();
std::span<const RowSpec> healing();
}  // namespace basic_rows
