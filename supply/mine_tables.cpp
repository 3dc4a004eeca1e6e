/*
 * Lists the five mines with their entry costs, unlock flags, texts and walls, and finds one by
 * screen name or by number. The entrances are built from these rows, and the number chosen there
 * leads back to a row when the entry is paid.
 */
#include "supply/mine_tables.h"

namespace ew::mines {

namespace {

using G = GameState;

// Every mine keeps its top-left corner and its sides to the walls of its picture.
const std::vector<Wall> caveWalls{{0, 0, 480, 150}, {0, 0, 44, 800}, {436, 0, 44, 800}, {0, 700, 480, 100}};
// Each wall is left, top, width and height on a 480 by 800 screen; here the floor runs from x 60
// to 420 and y 160 to 700.
const std::vector<Wall> timberedWalls{{0, 0, 480, 160}, {0, 0, 60, 800}, {420, 0, 60, 800}, {0, 700, 480, 100}};
const std::vector<Wall> hallWalls{{0, 0, 480, 170}, {0, 0, 110, 800}, {370, 0, 110, 800}, {0, 700, 480, 100}};
// No side walls: the floor spans the full width between y 330 and 700.
const std::vector<Wall> craterWalls{{0, 0, 480, 330}, {0, 700, 480, 100}};

// A null flag means open from the start. Numbers begin at 1, because a locked entrance stores 0
// for no mine.
const MineRow rows[] = {
    {1, "smallCaveButton", "smallCave", "Small Cave", 75, nullptr, "(Copper, Bronze)", {}, 15, 4, {1, 1, 2}, 2000,
     {1, 2}, caveWalls},
    {2, "shallowMineButton", "shallowMine", "Shallow Mine", 300, &G::IronUnlocked, "(Bronze, Iron, Steel)",
     {{"To buy this you'll need to meet", "or exceed a client's needs in the", "Rural Commons with a Bronze weapon"}},
     15, 4, {2, 3, 3, 3, 4}, 1500, {2, 3, 4}, timberedWalls},
    {3, "ferrousLode", "ferrousLode", "Ferrous Lode", 450, &G::SteelUnlocked, "(Iron, Steel, Darksteel)",
     {{"To buy this you'll need to", "meet or exceed a client's", "needs in the Hunters Guild"}}, 15, 4,
     {3, 4, 4, 4, 5}, 1100, {3, 4, 5}, timberedWalls},
    {4, "dwarvenMineButton", "dwarvenMine", "Dwarven Mine", 600, &G::DarksteelUnlocked, "(Darksteel, Mithril)",
     {{"To buy this you'll need to", "sell a weapon B or greater", "using a Finishing Granite stone"}}, 15, 4,
     {5, 6, 6}, 900, {5, 6}, hallWalls},
    {5, "arcaneCraterButton", "arcaneCrater", "Arcane Crater", 800, &G::StarmetalUnlocked, "(Starmetal)",
     {{"To mine here you'll need to", "sell the best weapon of the", "weakest metal: AA Copper Greatsword."}}, 20, 5,
     {7}, 600, {7}, craterWalls},
};

}  // namespace

// The order is also that of the mines screen, from top to bottom.
std::span<const MineRow> mineRows() { return rows; }

const MineRow* mineByScreen(std::string_view screen) {
    for (const MineRow& m : rows)
        if (m.screen == screen) return &m;
    return nullptr;
}

// Null for 0 or an unknown number; enterChosenMine then goes to the mines screen. Comparing
// doubles exactly works because the numbers are small and whole.
const MineRow* mineByNumber(double number) {
    for (const MineRow& m : rows)
        if (m.number == number) return &m;
    return nullptr;
}

}  // namespace ew::mines
