#pragma once

// The names of the game's sound effects: what the game plays and what the
// recipe table makes, so a misspelt name fails to compile.
namespace ew::sfx {

inline constexpr const char* Strike = "strike";              // the hammer forging a new weapon
inline constexpr const char* Sharpen = "sharpen";            // one hit of the stone on an edge
inline constexpr const char* ZoneFull = "zoneFull";          // an edge reaching its cap
inline constexpr const char* GradeReady = "gradeReady";      // the grade badge starting to glow
inline constexpr const char* GradeRaise = "gradeRaise";      // the tap that raises the grade
inline constexpr const char* KnifeWarning = "knifeWarning";  // the mayor's word about fine knives
inline constexpr const char* BoxOpen = "boxOpen";            // a message box or a page appearing
inline constexpr const char* Button = "button";              // a button pressed down
inline constexpr const char* Sale = "sale";                  // a weapon sold, coins paid
inline constexpr const char* Unlock = "unlock";              // an unlock announced
inline constexpr const char* ShopBuy = "shopBuy";            // bars, an upgrade or a plan bought
inline constexpr const char* RockHit = "rockHit";            // the pick on rock
inline constexpr const char* RockBreak = "rockBreak";        // a rock giving way
inline constexpr const char* OreFound = "oreFound";          // ore out of a rock
inline constexpr const char* GemFound = "gemFound";          // a gem out of a rock
inline constexpr const char* Bellows = "bellows";            // the furnace fired up
inline constexpr const char* SmeltDone = "smeltDone";        // the bars are ready
inline constexpr const char* SmeltCollect = "smeltCollect";  // the bars taken from the furnace
inline constexpr const char* DailyBonus = "dailyBonus";      // the daily stone bonus claimed
inline constexpr const char* ApprenticeHello = "apprenticeHello";  // the apprentice greeting the smith

// The loop under everything: the forge's fire and the town outside.
inline constexpr const char* Ambience = "ambience";

}  // namespace ew::sfx
