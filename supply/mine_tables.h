#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "supply/shop_tables.h"

namespace ew::mines {

// A wall of a mine screen that no rock may stand on, from its top-left corner.
struct Wall {
    double x, y, w, h;
};

// One mine: its entrance on the mines screen, its entry cost and lock, and
// what a tap on its rocks may yield.
struct MineRow {
    int number;  // 1..5; RoomGoto holds it, 0 meaning the mines screen itself
    std::string_view entrance;
    std::string_view screen;
    std::string_view name;
    double cost;
    NumberField unlock;  // null: always open
    std::string_view metalsLine;
    Requirement requirement;
    // Ore when the ore roll (0..99) is below base + perPick x Pick.
    double oreBase, orePerPick;
    // The metal quality each value of the kind roll gives; one entry: no kind roll.
    std::vector<int> kinds;
    double gemNumber;
    // The result box's ore lines, in the order of the metals line.
    std::vector<int> shown;
    std::vector<Wall> walls;
};

std::span<const MineRow> mineRows();
const MineRow* mineByScreen(std::string_view screen);
const MineRow* mineByNumber(double number);

}  // namespace ew::mines
