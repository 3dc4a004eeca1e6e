#pragma once
#include <span>
#include <string_view>
#include <variant>

#include "core/game_state.h"

namespace ew {

// What a stored value may hold once loaded; anything outside is brought back
// into the range so no later rule meets a value it cannot handle.
enum class Hold {
    Any,    // any finite number
    Flag,   // 0 or 1
    Level,  // a whole number from lo to hi
};

// Values not simply defaulted on a first start.
enum class FirstStart { Default, NextBonusTime, LastReviewTime, Recounted };

// One persisted field: where it lives in "config.ini", its new-player value,
// its name in the cloud payload (empty: not sent) and whether it is one of the
// unlock flags that TotalUnlocks counts.
struct SaveKey {
    std::string_view section;
    std::string_view key;
    std::variant<double GameState::*, std::string GameState::*> field;
    double newPlayer = 0;  // numbers
    std::string_view newPlayerText;  // texts
    Hold hold = Hold::Any;
    double lo = 0, hi = 0;
    std::string_view cloudKey;
    bool counted = false;
    bool floored = false;
    FirstStart firstStart = FirstStart::Default;

    bool isText() const { return std::holds_alternative<std::string GameState::*>(field); }
};

namespace save {
inline constexpr std::string_view FileName = "config.ini";
std::span<const SaveKey> keys();
const SaveKey* keyOf(double GameState::*field);
const SaveKey* keyOf(std::string GameState::*field);
const SaveKey* keyAt(std::string_view section, std::string_view key);
}  // namespace save

}  // namespace ew
