/*
 * Holds the furnace's wording and object name for each of seven metals. The screen walks the rows
 * to clear old ore rows, and looks one up by metal for its box, requirement and collect label.
 */
#include "supply/furnace_tables.h"

namespace ew::furnace {

namespace {

const auto& M = catalogue::metals;

// Order matters twice: each row refers to the catalogue metal at its own index, and rowOf finds it
// by quality. A new metal needs its row at the matching place.
const RowInfo table[] = {
    {M[0], "copperOreFurnace", "Smelt Copper Ore?", {}, "Copper Bars X "},
    {M[1], "bronzeOreFurnace", "Smelt Bronze Ore?",
     {{"To unlock this you'll", "need to sell a knife", "of B quality or greater"}}, "Bronze Bars X "},
    {M[2], "ironOreFurnace", "Smelt Iron Ore?",
     {{"To unlock this you'll need", "to meet or exceed a client's", "needs in the Rural Commons"}}, "Iron Bars X "},
    {M[3], "steelOreFurnace", "Smelt Steel Ore?",
     {{"To buy this you'll need to", "meet or exceed a client's", "needs in the Hunters Guild"}}, "Steel Bars X "},
    {M[4], "darksteelOreFurnace", "Smelt Darksteel Ore?",
     {{"To buy this you'll need to", "sell a weapon B or greater", "using a Finishing Granite stone"}},
     "Darksteel Bars X "},
    {M[5], "mithrilOreFurnace", "Smelt Mithril Ore?",
     {{"To unlock this you'll need to", "sell a Halberd of A quality", "or greater."}}, "Mithril Bars X "},
    {M[6], "starmetalOreFurnace", "Smelt Starmetal Ore?",
     {{"To unlock this you'll need to", "sell the best weapon of the", "weakest metal: AA Copper Greatsword."}},
     "Starmetal Bars X "},
};

}  // namespace

std::span<const RowInfo> rows() { return table; }

// Quality counts from 1, so 3 gives table[2], the iron row. The index is not checked: quality must
// lie within 1 to 7.
const RowInfo& rowOf(const Metal& metal) { return table[static_cast<std::size_t>(metal.quality - 1)]; }

}  // namespace ew::furnace
