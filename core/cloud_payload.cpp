/*
 * Carries the save between the local file and a JSON text, with the save-key table deciding which
 * keys take part and under what names. On the way out, payloadFromFile gathers the entries and
 * serialise writes them as one object. On the way back, read parses the text and passes each known
 * entry through checkedValue, and restore then writes the resulting payload into the file. restore
 * checks only the key and the kind of value, so the vocabulary and number checks have to come
 * before it.
 */
#include "core/cloud_payload.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/catalogue.h"
#include "core/save_load.h"

namespace ew::cloud {

namespace {

using nlohmann::json;

// A real save is a few kilobytes; a text far beyond that is not one.
constexpr std::size_t MaxText = 64 * 1024;
constexpr double Absent = -1;
const std::string AbsentText = "-1";

// The map is built on the first call and holds pointers into the key table, so the table's entries
// must stay in place afterwards.
const SaveKey* keyNamed(std::string_view name) {
    static const std::map<std::string_view, const SaveKey*, std::less<>> byName = [] {
        std::map<std::string_view, const SaveKey*, std::less<>> m;
        for (const SaveKey& k : save::keys())
            if (k.inCloud) m.emplace(k.cloudKey(), &k);
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// The words a text entry may hold besides "" and the absent "-1".
bool inVocabulary(const SaveKey& k, const std::string& text) {
    if (text.empty() || text == AbsentText) return true;
    const auto* field = std::get_if<std::string GameState::*>(&k.field);
    if (!field) return false;
    if (*field == &GameState::CurrentWeaponType) return catalogue::typeByCode(text) != nullptr;
    if (*field == &GameState::CurrentWeaponMaterial || *field == &GameState::OreInFurnaceType)
        return catalogue::metalByCode(text) != nullptr;
    if (*field == &GameState::Grade) return catalogue::gradeByLetter(text) != nullptr;
    // A text key without a branch above keeps only "" and "-1"; a new one needs its own vocabulary
    // here, or read drops its other values.
    return false;
}

// A JSON value as an entry's value; nullopt for anything but a number or a text.
std::optional<Value> valueOf(const json& v) {
    if (v.is_string()) return Value(v.get<std::string>());
    // Integers become doubles here too, while true, null, arrays and nested objects fall through
    // to nullopt.
    if (v.is_number()) return Value(v.get<double>());
    return std::nullopt;
}

}  // namespace

std::optional<Value> checkedValue(const SaveKey& k, const Value& v, PackedTime now) {
    if (k.isText()) {
        const auto* text = std::get_if<std::string>(&v);
        if (!text || !inVocabulary(k, *text)) return std::nullopt;
        return v;
    }
    const auto* number = std::get_if<double>(&v);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // -1 stays: the next load reads it as absent and gives the default.
    if (*number == Absent) return Value(Absent);
    // The number handed back is the one loadedNumber gives, which need not equal the one received.
    const std::optional<double> loaded = loadedNumber(k, *number, now);
    if (!loaded) return std::nullopt;
    return Value(*loaded);
}

std::span<const std::string> entryNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const SaveKey& k : save::keys())
            if (k.inCloud) n.emplace_back(k.cloudKey());
        return n;
    }();
    return names;
}

Payload payloadFromFile(const SaveFile::Batch& file) {
    Payload p;
    for (const SaveKey& k : save::keys()) {
        if (!k.inCloud) continue;
        if (k.isText()) p.emplace(k.cloudKey(), file.text(k, AbsentText));
        else p.emplace(k.cloudKey(), file.number(k, k.cloudAbsent));
    }
    return p;
}

std::string serialise(const Payload& payload) {
    json doc = json::object();
    // Not a structured binding: clang 14 cannot capture one.
    for (const auto& entry : payload)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // With the default handler, dump throws on text that is not valid UTF-8; replace substitutes
    // the bad bytes instead.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

Reading read(std::string_view text, PackedTime now) {
    Reading r;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return r;
    // Set before the checks so that each early return below reports Unreadable; only a finished
    // loop changes it.
    r.kind = Reading::Kind::Unreadable;
    if (text.size() > MaxText) return r;
    // With exceptions off, malformed text yields a discarded value, which the is_object test then
    // turns away.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return r;
    const SaveKey* renownKey = save::keyOf(&GameState::Renown);
    for (const auto& [name, value] : doc.items()) {
        const SaveKey* k = keyNamed(name);
        if (!k) continue;
        std::optional<Value> v = valueOf(value);
        if (v) v = checkedValue(*k, *v, now);
        if (!v) {
            // Nothing of a save with a damaged renown is kept: it is no save.
            if (k == renownKey) {
                // Entries accepted earlier in the loop go too: {"renown": true} gets nullopt from
                // valueOf and ends here with an empty payload.
                r.payload.clear();
                return r;
            }
            continue;
        }
        // A renown of -1 still enters the payload, but r.renown stays nullopt.
        if (k == renownKey && std::get<double>(*v) != Absent) r.renown = std::get<double>(*v);
        r.payload.emplace(name, std::move(*v));
    }
    r.kind = Reading::Kind::Readable;
    return r;
}

void restore(SaveFile::Batch& file, const Payload& payload) {
    for (const auto& [name, value] : payload) {
        const SaveKey* k = keyNamed(name);
        if (!k || !k->fromCloud) continue;
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (k->isText()) file.put(*k, *text);
        } else if (!k->isText()) {
            file.put(*k, std::get<double>(value));
        }
    }
}

}  // namespace ew::cloud
