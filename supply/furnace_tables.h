#pragma once
#include <span>
#include <string_view>

#include "core/catalogue.h"
#include "supply/shop_tables.h"

namespace ew::furnace {

// One metal's row on the empty furnace, in catalogue order; the unlock flag
// and the ore's name come from the catalogue's metal.
struct RowInfo {
    const Metal& metal;
    std::string_view control;
    std::string_view smeltLine;     // the smelt box's first line
    Requirement requirement;        // unused for copper, always open
    std::string_view collectLabel;  // followed by the number of bars
};
std::span<const RowInfo> rows();
const RowInfo& rowOf(const Metal& metal);

}  // namespace ew::furnace
