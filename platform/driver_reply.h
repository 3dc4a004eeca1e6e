#pragma once
// What the driver's handlers share: refusals, numbers read from a command and
// numbers written in a reply.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ew::driver {

inline nlohmann::json error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// Whole numbers go out as 100, not 100.0.
nlohmann::json plain(double v);
nlohmann::json plain(const nlohmann::json& v);

// A finite number spelt wholly by s.
std::optional<double> number(const std::string& s);

// A whole number from lo to hi; anything else, 2147483648 for an int or
// 1e300 for an index, is refused rather than converted.
std::optional<long long> whole(const std::string& s, long long lo, long long hi);

}  // namespace ew::driver
