#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace ew::server {

// The largest payload a save may be, as the game serialises it.
inline constexpr std::size_t MaxPayloadBytes = 64 * 1024;

struct CheckedPayload {
    std::string text;  // the payload as the game serialises it, values as the load holds them
    double renown = 0;
};

// A refusal: the status to answer and a sentence a player could read.
struct Refusal {
    int status;
    std::string message;
};

// Checks a save's payload with the game's own payload code: only cloud keys
// of the save-key table, texts from their vocabularies, numbers as the load
// holds them, a renown the game could hold. `now` is the server's clock.
std::variant<CheckedPayload, Refusal> checkPayload(const nlohmann::json& payload);

// A renown the leaderboard takes: finite, not negative, within the bound the
// game holds renown to; floored as the game floors it.
std::optional<double> checkedRenown(const nlohmann::json& value);

// A display name: 2 to 20 characters, letters and digits, words parted by
// single spaces, and ' - _ . inside; nothing else.
bool isDisplayName(const std::string& name);

}  // namespace ew::server
