/*
 * Turns command words into checked numbers and whole doubles into JSON integers, with whole()
 * narrowing what number() accepts.
 */
#include "platform/driver_reply.h"

#include <cmath>

#include "platform/float_text.h"

namespace ew::driver {

nlohmann::json plain(double v) {
    // Below 2^53 a whole double converts to long long exactly; values further from zero, NaN and
    // infinities stay doubles.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9007199254740992.0)
        return static_cast<long long>(v);
    return v;
}

nlohmann::json plain(const nlohmann::json& v) { return v.is_number_float() ? plain(v.get<double>()) : v; }

std::optional<double> number(const std::string& s) {
    double v = 0;
    auto [end, ec] = floattext::parse(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> whole(const std::string& s, long long lo, long long hi) {
    const auto v = number(s);
    // The range is tested before the cast, which is undefined for a value long long cannot hold.
    if (!v || *v != std::floor(*v) || *v < static_cast<double>(lo) || *v > static_cast<double>(hi)) return std::nullopt;
    return static_cast<long long>(*v);
}

}  // namespace ew::driver
