#include "core/cloud_payload.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/game_state.h"
#include "core/save_keys.h"
#include "core/save_load.h"
#include "forge/catalogue.h"

namespace ew::cloud {

namespace {

using nlohmann::json;

// A real save is a few kilobytes; a text far beyond that is not one.
constexpr std::size_t MaxText = 256 * 1024;
constexpr double Absent = -1;
const std::string AbsentText = "-1";

// What a client slot stores of its wishes, and the range of each.
struct ClientWish {
    std::string_view key;
    double lo, hi;
};
constexpr ClientWish ClientWishes[] = {{"grade", 0, catalogue::MaxGradeQuality},
                                       {"material", 1, double(catalogue::metals.size())},
                                       {"type", 1, double(catalogue::types.size())}};
constexpr int Markets = 5, SlotsPerMarket = 4;

struct Entry {
    std::string name;
    std::string section, key;
    const SaveKey* saveKey = nullptr;  // null for a client wish and for "resetgame"
    double lo = 0, hi = 0;             // a client wish's range
    bool resetGame = false;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> e;
        for (const SaveKey& k : save::keys())
            if (!k.cloudKey.empty())
                e.push_back({std::string(k.cloudKey), std::string(k.section), std::string(k.key), &k});
        e.push_back({"resetgame", "game", "resetgame", nullptr, 0, 0, true});
        for (int m = 1; m <= Markets; ++m)
            for (int slot = 1; slot <= SlotsPerMarket; ++slot) {
                const std::string section = "client" + std::to_string(m) + "_" + std::to_string(slot);
                for (const ClientWish& w : ClientWishes)
                    e.push_back({section + std::string(w.key), section, std::string(w.key), nullptr, w.lo, w.hi});
            }
        return e;
    }();
    return all;
}

const Entry* entryNamed(std::string_view name) {
    for (const Entry& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

bool isText(const Entry& e) { return e.saveKey && e.saveKey->isText(); }

// The words a text entry may hold besides "" and the absent "-1".
bool inVocabulary(const SaveKey& k, const std::string& text) {
    if (text.empty() || text == AbsentText) return true;
    const auto* field = std::get_if<std::string GameState::*>(&k.field);
    if (!field) return false;
    if (*field == &GameState::CurrentWeaponType) return catalogue::typeByCode(text) != nullptr;
    if (*field == &GameState::CurrentWeaponMaterial || *field == &GameState::OreInFurnaceType)
        return catalogue::metalByCode(text) != nullptr;
    if (*field == &GameState::Grade) return catalogue::gradeByLetter(text) != nullptr;
    return false;
}

// The value the save file may be given for this entry, or nullopt.
std::optional<Value> checked(const Entry& e, const json& v) {
    if (isText(e)) {
        if (!v.is_string()) return std::nullopt;
        std::string text = v.get<std::string>();
        if (!inVocabulary(*e.saveKey, text)) return std::nullopt;
        return Value(std::move(text));
    }
    if (!v.is_number()) return std::nullopt;
    const double n = v.get<double>();
    if (!std::isfinite(n)) return std::nullopt;
    if (n == Absent) return Value(Absent);
    if (e.resetGame) return Value(n);
    if (e.saveKey) {
        const std::optional<double> loaded = loadedNumber(*e.saveKey, n);
        if (!loaded) return std::nullopt;
        return Value(*loaded);
    }
    // A client wish is a whole number of its range, as the market reads it back.
    if (n != std::floor(n) || n < e.lo || n > e.hi) return std::nullopt;
    return Value(n);
}

}  // namespace

std::span<const std::string> entryNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : entries()) n.push_back(e.name);
        return n;
    }();
    return names;
}

Payload payloadFromFile(const IniStore& ini) {
    Payload p;
    for (const Entry& e : entries()) {
        if (isText(e)) p.emplace(e.name, ini.readText(e.section, e.key, AbsentText));
        else p.emplace(e.name, ini.readNumber(e.section, e.key, e.resetGame ? 1 : Absent));
    }
    return p;
}

std::string serialise(const Payload& payload) {
    json doc = json::object();
    for (const auto& [name, value] : payload)
        std::visit([&](const auto& v) { doc[name] = v; }, value);
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

Reading read(std::string_view text) {
    Reading r;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return r;
    r.kind = Reading::Kind::Unreadable;
    if (text.size() > MaxText) return r;
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return r;
    for (const auto& [name, value] : doc.items()) {
        const Entry* e = entryNamed(name);
        if (!e) continue;
        std::optional<Value> v = checked(*e, value);
        if (!v) {
            if (name == "renown") return r;
            continue;
        }
        r.payload.emplace(name, std::move(*v));
    }
    r.kind = Reading::Kind::Readable;
    if (auto it = r.payload.find("renown"); it != r.payload.end()) {
        const double renown = std::get<double>(it->second);
        if (renown != Absent) r.renown = renown;
    }
    return r;
}

void restore(IniStore& ini, const Payload& payload) {
    for (const auto& [name, value] : payload) {
        if (name == "closetime" || name == "resetgame") continue;
        const Entry* e = entryNamed(name);
        if (!e) continue;
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (isText(*e)) ini.writeText(e->section, e->key, *text);
        } else if (!isText(*e)) {
            ini.writeNumber(e->section, e->key, std::get<double>(value));
        }
    }
}

}  // namespace ew::cloud
