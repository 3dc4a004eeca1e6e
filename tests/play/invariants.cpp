#include "tests/play/invariants.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/catalogue.h"
#include "core/save_keys.h"
#include "forge/edge_zone.h"
#include "market/unlock_rules.h"
#include "platform/ini_store.h"

namespace ew::play {

namespace {

// A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
std::string number(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

}  // namespace

// Counts the keys marked `counted` whose field is a double equal to exactly 1; fields of another
// type are passed over.
int unlockFlagsSet(const GameState& s) {
    int set = 0;
    for (const SaveKey& k : save::keys())
        if (k.counted)
            if (auto* f = std::get_if<double GameState::*>(&k.field)) set += s.**f == 1;
    return set;
}

std::optional<std::string> brokenInvariant(Game& game, Runtime& rt) {
    const GameState& s = game.state();
    const std::pair<const char*, double> counts[] = {{"Gold", s.Gold}, {"Gems", s.Gems}, {"Renown", s.Renown}};
    for (const auto& [name, v] : counts)
        if (!(v >= 0)) return std::string(name) + " is " + number(v);
    for (const Metal& m : catalogue::metals) {
        if (!(s.*m.bar >= 0)) return std::string(m.barLabel) + "s are " + number(s.*m.bar);
        if (!(s.*m.ore >= 0)) return std::string(m.oreName) + " is " + number(s.*m.ore);
    }
    const int flags = unlockFlagsSet(s);
    if (s.TotalUnlocks != flags)
        return "TotalUnlocks is " + number(s.TotalUnlocks) + " with " + std::to_string(flags) + " flags set";
    if (s.TotalUnlocks > unlocks::total()) return "TotalUnlocks is " + number(s.TotalUnlocks);
    if (!s.CurrentWeaponType.empty() && rt.screen() == "smith") {
        const double cap = catalogue::edgeCap(static_cast<int>(s.CurrentWeaponGradeQuality),
                                              catalogue::hitsPerEdge(s.CurrentWeaponMaterialQuality));
        for (EdgeZone* z : rt.allOf<EdgeZone>()) {
            if (z->hasCap() && z->Max != cap)
                return "edge " + std::to_string(z->slot()) + " has the cap " + number(z->Max) + " at grade " +
                       s.Grade + " where the grade gives " + number(cap);
            if (z->hasCap() && z->LocalSharp > z->Max && z->PressedAlready)
                return "edge " + std::to_string(z->slot()) + " holds " + number(z->LocalSharp) + " over its cap " +
                       number(z->Max) + " after a hit";
        }
    }
    return std::nullopt;
}

namespace {

// Frames a key of the weapon's once-a-second save may stay behind memory.
constexpr long SecondSaveLag = 75;

// These keys are allowed to trail memory for a while; any other must match whenever check runs.
bool savedEverySecond(const SaveKey& k) {
    return k.group == "edges" || k.section == "weapon" || (k.section == "time" && k.key == "closetime");
}

// What the memory holds differently from the disk, said in words; nothing when equal.
std::optional<std::string> difference(const SaveKey& k, const IniDocument::Entry& e, const GameState& s) {
    if (auto* f = std::get_if<double GameState::*>(&k.field)) {
        char* end = nullptr;
        const double disk = std::strtod(e.value.c_str(), &end);
        // The whole value must be a number: "12a" stops at the "a", and an empty value reads
        // nothing at all.
        if (end == e.value.c_str() || *end != 0) return "reads \"" + e.value + "\", no number";
        // The bonus bar's length is zeroed on the screen once both pools are empty, and saved with them.
        if (*f == &GameState::BonusPointsTotal && s.BonusPointsTotal == 0 && s.DailyBonusPoints <= 0 &&
            s.CashBonusPoints <= 0)
            return std::nullopt;
        // A tutorial rolled back to the start of its part is saved at its next advance.
        if (*f == &GameState::TutorialStep && s.TutorialStep < disk) return std::nullopt;
        if (disk != s.**f) return "is " + e.value + " on disk and " + number(s.**f) + " in memory";
    } else if (auto* t = std::get_if<std::string GameState::*>(&k.field)) {
        // A new save file holds no grade letter while the empty anvil reads F.
        const bool emptyAnvil = *t == &GameState::Grade && e.value.empty() && s.CurrentWeaponType.empty();
        if (e.value != s.**t && !emptyAnvil) return "is \"" + e.value + "\" on disk and \"" + s.**t + "\" in memory";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveFileWatch::check(test::Scene& scene, long frame, long anvilFrame) {
    std::ifstream in(scene.configPath(), std::ios::binary);
    if (!in) return std::nullopt;  // nothing written yet
    std::stringstream text;
    text << in.rdbuf();
    const IniDocument doc = IniDocument::parse(text.str());
    const GameState& s = scene.gs();
    for (const SaveKey& k : save::keys()) {
        const IniDocument::Entry* e = doc.find(std::string(k.section), std::string(k.key));
        if (!e) continue;
        std::optional<std::string> wrong = difference(k, *e, s);
        if (!wrong) {
            lagging_.erase(&k);
            continue;
        }
        if (!savedEverySecond(k)) return "\"" + std::string(k.section) + "\" / \"" + std::string(k.key) + "\" " + *wrong;
        // A save that came and was overtaken by a newer change starts the count again.
        auto [lag, fresh] = lagging_.try_emplace(&k, Lag{anvilFrame, e->value});
        if (!fresh && lag->second.disk != e->value) lag->second = {anvilFrame, e->value};
        const long since = lag->second.since;
        if (anvilFrame - since > SecondSaveLag)
            return "\"" + std::string(k.section) + "\" / \"" + std::string(k.key) + "\" " + *wrong + " for " +
                   std::to_string(anvilFrame - since) + " frames of the anvil (" + std::to_string(frame) + " in all)";
    }
    return std::nullopt;
}

}  // namespace ew::play
