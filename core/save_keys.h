#pragma once
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game_state.h"

namespace ew {

// What a stored value may hold once loaded; anything outside is brought back
// into the range so no later rule meets a value it cannot handle.
enum class Hold {
    Any,     // any finite number
    Flag,    // 0 or 1
    Level,   // a whole number from lo to hi
    Count,   // a whole number from lo to save::MaxCount
    Amount,  // any number from lo to save::MaxCount
    // A PackedTime from 0 to aheadMinutes after the game clock, counted on
    // the game's calendar; one further ahead (a clock moved back) is brought
    // back to the clock plus aheadMinutes.
    Moment,
};

// Values not simply defaulted on a first start.
enum class FirstStart { Default, NextBonusTime, LastReviewTime, Recounted };

// The GameState field a key holds; none for the keys of a repeated record,
// which only the file holds (the market's saved clients).
using KeyField = std::variant<std::monostate, double GameState::*, std::string GameState::*>;

// One persisted value: where it lives in "config.ini" and how it loads. A row
// of the table states only what differs from these defaults.
struct SaveKey {
    std::string_view section{};
    std::string_view key{};
    KeyField field{};
    double newPlayer = 0;            // numbers
    std::string_view newPlayerText{};  // texts
    Hold hold = Hold::Any;
    double lo = 0, hi = 0;
    double aheadMinutes = 0;  // Moment
    // Its name in the cloud payload when not the key itself.
    std::string_view cloudName{};
    bool inCloud = true;
    // Sent in the cloud payload when the file lacks the key.
    double cloudAbsent = -1;
    // A cloud load writes the payload's value back (the closing time becomes
    // the load's moment instead).
    bool fromCloud = true;
    bool counted = false;  // one of the unlock flags TotalUnlocks counts
    bool floored = false;
    FirstStart firstStart = FirstStart::Default;
    // Related keys that code asks for together ("weapon", "edges", "clients").
    std::string_view group{};
    // Read at start-up by the read-or-default rule; a record's keys are
    // written when the record is made and read by their owner.
    bool loaded = true;
    // A text that no field holds.
    bool text = false;

    bool isText() const { return text || std::holds_alternative<std::string GameState::*>(field); }
    std::string_view cloudKey() const { return cloudName.empty() ? key : cloudName; }
};

// Keys repeated over numbered places: the section is the prefix, the outer
// number, an underscore and the inner number ("client1_1" .. "client5_4"),
// and each key's cloud name is its section followed by the key.
struct RepeatedRecord {
    std::string_view prefix{};
    int outer = 1, inner = 1;
    std::vector<SaveKey> keys{};  // section and cloud name are made per place
};

namespace save {
inline constexpr std::string_view FileName = "config.ini";
// The most a count or an amount may hold: its text still fits the gold bar.
inline constexpr double MaxCount = 999'999'999'999;
// Every key, the repeated records spelt out after the single keys.
std::span<const SaveKey> keys();
const SaveKey* keyOf(double GameState::*field);
const SaveKey* keyOf(std::string GameState::*field);
const SaveKey* keyAt(std::string_view section, std::string_view key);
// The keys of a group, in table order; a group no key belongs to is a
// misspelling and throws std::invalid_argument.
std::vector<const SaveKey*> group(std::string_view name);
// One key of one place of a repeated record, e.g. recordKey("client", 2, 4,
// "grade"); throws std::invalid_argument when there is none.
const SaveKey& recordKey(std::string_view prefix, int outer, int inner, std::string_view key);
// The ledger's count of weapons forged of a type, and the best grade sold of
// a type and metal (by their codes); throw std::invalid_argument for a code
// the catalogue lacks.
const SaveKey& forgedKey(std::string_view type);
const SaveKey& progressKey(std::string_view type, std::string_view metal);
}  // namespace save

}  // namespace ew
