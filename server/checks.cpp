/*
 * Decides whether what a client sends may be stored: a save payload, a bare renown or a display
 * name. checkPayload looks each entry up in the save-key table, passes it through the game's own
 * cloud::checkedValue and serialises the values that come back, so the stored text is built here
 * and is not the client's. The first entry that fails ends the check with a Refusal. Saves and
 * scores share renownOf, so both obey one bound.
 */
#include "server/checks.h"

#include <cmath>
#include <map>
#include <variant>

#include "core/cloud_payload.h"
#include "core/packed_time.h"
#include "core/save_keys.h"
#include "core/save_load.h"
#include "platform/calendar.h"

namespace ew::server {

namespace {

using nlohmann::json;

const SaveKey* cloudKeyNamed(const std::string& name) {
    // Built on the first call and kept. It points into save::keys(), so that table must outlive it
    // unmoved.
    static const std::map<std::string, const SaveKey*, std::less<>> byName = [] {
        std::map<std::string, const SaveKey*, std::less<>> m;
        for (const SaveKey& k : save::keys())
            if (k.inCloud) m.emplace(std::string(k.cloudKey()), &k);
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

std::optional<double> renownOf(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double r = value.get<double>();
    if (!std::isfinite(r) || r < 0 || r > save::MaxCount) return std::nullopt;
    // Floored after the range test: 41.9 becomes 41, and -0.5 is refused before it could become
    // -1.
    return std::floor(r);
}

}  // namespace

std::variant<CheckedPayload, Refusal> checkPayload(const json& payload) {
    if (!payload.is_object()) return Refusal{400, "The save must be a JSON object."};
    const PackedTime now = packedTimeFromCalendar(SystemCalendar{});
    const SaveKey* renownKey = save::keyOf(&GameState::Renown);
    cloud::Payload checked;
    std::optional<double> renown;
    for (const auto& [name, value] : payload.items()) {
        const SaveKey* k = cloudKeyNamed(name);
        if (!k) return Refusal{422, "The save holds an entry the game does not know."};
        cloud::Value v;
        if (value.is_string()) v = value.get<std::string>();
        else if (value.is_number()) v = value.get<double>();
        else return Refusal{422, "The save holds an entry that is neither a number nor a word."};
        if (k == renownKey) {
            renown = renownOf(value);
            if (!renown) return Refusal{422, "The save's renown is not one the game can hold."};
        }
        const std::optional<cloud::Value> held = cloud::checkedValue(*k, v, now);
        if (!held) return Refusal{422, "The save holds a value the game cannot load."};
        checked.emplace(name, *held);
    }
    // The loop only sees entries that are there, so an empty object gets this far.
    if (!renown) return Refusal{422, "The save has no renown."};
    std::string text = cloud::serialise(checked);
    // Measured on the rebuilt text, so spacing in the request doesn't count.
    if (text.size() > MaxPayloadBytes) return Refusal{413, "The save is too large."};
    return CheckedPayload{std::move(text), *renown};
}

std::optional<double> checkedRenown(const json& value) { return renownOf(value); }

bool isDisplayName(const std::string& name) {
    if (name.size() < 2 || name.size() > 20) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    char before = 0;
    for (char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        const bool mark = c == '\'' || c == '-' || c == '_' || c == '.';
        if (!alnum && !mark && c != ' ') return false;
        if (c == ' ' && before == ' ') return false;
        before = c;
    }
    return true;
}

}  // namespace ew::server
