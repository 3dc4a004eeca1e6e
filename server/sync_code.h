#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ew::server {

// A sync code: 28 symbols of a 32-symbol alphabet without look-alikes
// (no 0, 1, I or O), 140 random bits, shown as seven groups of four.
inline constexpr int CodeSymbols = 28;

// A new code from the system's secure random source, "7KQ2-M9XD-...".
std::string newCode();

// The code as stored: upper case, spaces and dashes dropped; nullopt when
// what is left cannot be a code at all.
std::optional<std::string> normalisedCode(std::string_view typed);

// The SHA-256 of a normalised code, in hexadecimal: the only form kept.
std::string codeHash(std::string_view normalised);

// Compares two hashes in time that does not depend on where they differ.
bool sameHash(std::string_view a, std::string_view b);

// 128 random bits in hexadecimal: a player's opaque id.
std::string newPlayerId();

}  // namespace ew::server
