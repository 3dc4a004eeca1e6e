/*
 * Holds the fixed tables of weapons, metals, grades and stones and ties them to GameState through
 * pointers to members. Code finds a row and then reads or writes the field it names, instead of
 * branching on the code. barTimeFields and the columns of barMinutes are matched by position
 * alone, so their orders have to change together. The look-ups return pointers into these constant
 * tables, or null.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace ew {

using NumberField = double GameState::*;
using TextField = std::string GameState::*;

struct WeaponType {
    int number;
    std::string_view code;  // held in CurrentWeaponType and the save file
    std::string_view displayName;
    int bars;   // becomes Mass
    int edges;  // edge zones sharpened separately
    NumberField blueprint;  // null for the knife, always known
    // Null for the knife too. Applying a null pointer to member is undefined behaviour, so test it
    // first.
    NumberField unlock;
};

// quality runs from 1, while bodyFrame and the columns of barMinutes run from 0: iron has quality
// 3, frame 2 and column 2.
struct Metal {
    int quality;
    std::string_view code;
    NumberField bar;
    std::string_view barLabel;
    NumberField ore;
    std::string_view oreName;
    NumberField unlock;  // null for copper, always known
    int bodyFrame;
};

struct GradeInfo {
    int quality;
    std::string_view letter;
    int minimumFactor;
    NumberField minimum;  // null for F
};

struct StoneInfo {
    int level;
    std::string_view firstWord, secondWord;
    int sharpPerSwipe;
    NumberField unlock;  // null for the starting stone
};

namespace catalogue {

// Codes are compared exactly, the space in "wood axe" included, and the save file holds them, so a
// changed code is no longer found for existing saves. No row may have more than MaxEdges edges,
// because edgeSharpFields has one field per zone.
inline constexpr std::array<WeaponType, 9> types{{
    {1, "knife", "Knife", 2, 2, nullptr, nullptr},
    {2, "spade", "Spade", 3, 3, &GameState::SpadePurchased, &GameState::SpadeUnlocked},
    {3, "wood axe", "Wood Axe", 3, 2, &GameState::WoodaxePurchased, &GameState::WoodaxeUnlocked},
    {4, "rapier", "Rapier", 4, 4, &GameState::RapierPurchased, &GameState::RapierUnlocked},
    {5, "arrowheads", "Arrowheads", 5, 6, &GameState::ArrowheadsPurchased, &GameState::ArrowheadsUnlocked},
    {6, "broadsword", "Broadsword", 5, 5, &GameState::BroadswordPurchased, &GameState::BroadswordUnlocked},
    {7, "battleaxe", "Battle Axe", 6, 5, &GameState::BattleaxePurchased, &GameState::BattleaxeUnlocked},
    {8, "halberd", "Halberd", 7, 5, &GameState::HalberdPurchased, &GameState::HalberdUnlocked},
    {9, "greatsword", "Great Sword", 8, 8, &GameState::GreatswordPurchased, &GameState::GreatswordUnlocked},
}};

// Kept in order of quality, the same order as barTimeFields and the columns of barMinutes.
inline constexpr std::array<Metal, 7> metals{{
    {1, "copper", &GameState::CopperBar, "Copper Bar", &GameState::CopperOre, "Copper Ore", nullptr, 0},
    {2, "bronze", &GameState::BronzeBar, "Bronze Bar", &GameState::BronzeOre, "Fused Copper Ore",
     &GameState::BronzeUnlocked, 1},
    {3, "iron", &GameState::IronBar, "Iron Bar", &GameState::IronOre, "Iron Ore", &GameState::IronUnlocked, 2},
    {4, "steel", &GameState::SteelBar, "Steel Bar", &GameState::SteelOre, "Fused Iron Ore",
     &GameState::SteelUnlocked, 3},
    {5, "darksteel", &GameState::DarksteelBar, "Darksteel Bar", &GameState::DarksteelOre, "Obsidium Ore",
     &GameState::DarksteelUnlocked, 4},
    {6, "mithril", &GameState::MithrilBar, "Mithril Bar", &GameState::MithrilOre, "Mithril Ore",
     &GameState::MithrilUnlocked, 5},
    {7, "starmetal", &GameState::StarmetalBar, "Starmetal Bar", &GameState::StarmetalOre, "Starmetal Ore",
     &GameState::StarmetalUnlocked, 6},
}};

// The factor is the square of the quality. An iron broadsword has 5 edges and 19 hits per edge, so
// its minimum for B is 9 * 5 * 19 = 855.
inline constexpr std::array<GradeInfo, 9> grades{{
    {0, "F", 0, nullptr},
    {1, "D", 1, &GameState::DMin},
    {2, "C", 4, &GameState::CMin},
    {3, "B", 9, &GameState::BMin},
    {4, "A", 16, &GameState::AMin},
    {5, "AD", 25, &GameState::ADMin},
    {6, "AC", 36, &GameState::ACMin},
    {7, "AB", 49, &GameState::ABMin},
    {8, "AA", 64, &GameState::AAMin},
}};

// Found by level and not by index: level 4 is at index 3.
inline constexpr std::array<StoneInfo, 9> stones{{
    {1, "Rough", "Sandstone", 1, nullptr},
    {2, "Medium", "Sandstone", 2, &GameState::MedSandUnlocked},
    {3, "Finishing", "Sandstone", 3, &GameState::FinSandUnlocked},
    {4, "Rough", "Granite", 4, &GameState::RouGranUnlocked},
    {5, "Medium", "Granite", 5, &GameState::MedGranUnlocked},
    {6, "Finishing", "Granite", 6, &GameState::FinGranUnlocked},
    {7, "Rough", "Diamond", 7, &GameState::RouDiamUnlocked},
    {8, "Medium", "Diamond", 8, &GameState::MedDiamUnlocked},
    {9, "Finishing", "Diamond", 9, &GameState::FinDiamUnlocked},
}};

// The greatsword's edge count, the largest in types.
inline constexpr int MaxEdges = 8;
// The quality of the last row of grades. edgeCap stops here, so a new top grade needs both the row
// and a higher value.
inline constexpr int MaxGradeQuality = 8;
// The number of rows in barMinutes, and the upper limit setBarTimes clamps to.
inline constexpr int FurnaceLevels = 5;
inline constexpr int PickLevels = 3;
inline constexpr int ApprenticeLevels = 3;
inline constexpr int TutorialSteps = 22;

// Minutes one smelting takes, by furnace level (row) and metal quality (column).
inline constexpr int barMinutes[FurnaceLevels][7] = {
    {10, 11, 12, 13, 14, 15, 16},
    {9, 10, 11, 12, 13, 14, 15},
    {8, 9, 10, 11, 12, 13, 14},
    {7, 8, 9, 10, 11, 12, 13},
    {6, 7, 8, 9, 10, 11, 12},
};
// Entry m takes column m of barMinutes. With furnace level 3, IronBarTime becomes
// barMinutes[2][2], which is 10 minutes.
inline constexpr std::array<NumberField, 7> barTimeFields{
    &GameState::CopperBarTime, &GameState::BronzeBarTime,    &GameState::IronBarTime,      &GameState::SteelBarTime,
    &GameState::DarksteelBarTime, &GameState::MithrilBarTime, &GameState::StarmetalBarTime,
};

// Zone 1 is at index 0. Raising MaxEdges without adding fields here would leave null entries at
// the end.
inline constexpr std::array<NumberField, MaxEdges> edgeSharpFields{
    &GameState::Edge1Sharp, &GameState::Edge2Sharp, &GameState::Edge3Sharp, &GameState::Edge4Sharp,
    &GameState::Edge5Sharp, &GameState::Edge6Sharp, &GameState::Edge7Sharp, &GameState::Edge8Sharp,
};

// Look-ups; null when the code or number is not in the catalogue.
const WeaponType* typeByCode(std::string_view code);
// Numbers start at 1, so 0 gives null.
const WeaponType* typeByNumber(int number);
const Metal* metalByCode(std::string_view code);
const Metal* metalByQuality(int quality);
// Quality 0 is F, a real row, so it does not give null.
const GradeInfo* gradeByQuality(int quality);
const GradeInfo* gradeByLetter(std::string_view letter);
const StoneInfo* stoneByLevel(int level);

// The derived numbers of a weapon of metal quality q with e edge zones.
double hitsPerEdge(double q);
// A quality outside 0 to 8 gives 0, the same result as F.
double gradeMinimum(int gradeQuality, double edges, double hits);
// The per-edge cap at grade quality k: the next grade's minimum per edge, AA's own at AA.
double edgeCap(int gradeQuality, double hits);

// Sets the bar times from the furnace level.
void setBarTimes(GameState& gs);

}  // namespace catalogue
}  // namespace ew
