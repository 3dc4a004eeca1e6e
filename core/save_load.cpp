#include "core/save_load.h"

#include <algorithm>
#include <cmath>

#include "core/packed_time.h"
#include "forge/catalogue.h"

namespace ew {

namespace {

constexpr double Absent = -1;
const std::string AbsentText = "-1";

double held(const SaveKey& k, double v) {
    switch (k.hold) {
        case Hold::Any: return v;
        case Hold::Flag: return v >= 0.5 ? 1 : 0;
        case Hold::Level: return std::clamp(std::round(v), k.lo, k.hi);
    }
    return v;
}

double firstStartValue(const SaveKey& k, const GameState& gs, DateTime now) {
    switch (k.firstStart) {
        case FirstStart::NextBonusTime: return addDayToPackedTime(gs.Time);
        case FirstStart::LastReviewTime: return now;
        default: return k.newPlayer;
    }
}

// A weapon the catalogue does not know cannot be shown, sharpened or sold.
void dropUnknownWeapon(GameState& gs, SaveFile::Batch& b) {
    if (gs.CurrentWeaponType.empty()) return;
    if (catalogue::typeByCode(gs.CurrentWeaponType) && catalogue::metalByCode(gs.CurrentWeaponMaterial)) return;
    for (const SaveKey& k : save::keys()) {
        if (k.section != "edges" && !(k.section == "weapon" && (k.key == "type" || k.key == "material" ||
                                                                 k.key == "matquality" || k.key == "grade" ||
                                                                 k.key == "gradequality" || k.key == "mass")))
            continue;
        if (auto* f = std::get_if<std::string GameState::*>(&k.field)) {
            gs.*(*f) = std::string(k.newPlayerText);
            b.put(*f);
        } else {
            auto nf = std::get<double GameState::*>(k.field);
            gs.*nf = k.newPlayer;
            b.put(nf);
        }
    }
}

}  // namespace

std::optional<double> loadedNumber(const SaveKey& k, double stored) {
    // Gold and renown are whole; absent, or not a finite number, takes the default.
    const double v = k.floored ? std::floor(stored) : stored;
    if (v == Absent || !std::isfinite(v)) return std::nullopt;
    return held(k, v);
}

int countUnlocks(const GameState& gs) {
    int n = 0;
    for (const SaveKey& k : save::keys())
        if (k.counted && gs.*std::get<double GameState::*>(k.field) == 1) ++n;
    return n;
}

LoadResult loadGameState(GameState& gs, SaveFile& file, DateTime now) {
    LoadResult result;
    auto b = file.batch(gs);
    IniStore& ini = b.store();
    for (const SaveKey& k : save::keys()) {
        if (k.firstStart == FirstStart::Recounted) continue;
        const std::string section(k.section), key(k.key);
        if (auto* tf = std::get_if<std::string GameState::*>(&k.field)) {
            // 1.-3. read with the default "-1"; absent gets the new-player text
            std::string v = ini.readText(section, key, AbsentText);
            if (v == AbsentText) {
                v = std::string(k.newPlayerText);
                ini.writeText(section, key, v);
            }
            gs.*(*tf) = v;
            continue;
        }
        auto nf = std::get<double GameState::*>(k.field);
        const double stored = ini.readNumber(section, key, Absent);
        double v = 0;
        if (const std::optional<double> loaded = loadedNumber(k, stored)) {
            v = *loaded;
            // A value brought into range is written back; a fraction the load floors is not.
            if (v != (k.floored ? std::floor(stored) : stored)) ini.writeNumber(section, key, v);
        } else {
            if (k.firstStart == FirstStart::NextBonusTime) result.firstStart = true;
            v = firstStartValue(k, gs, now);
            ini.writeNumber(section, key, v);
        }
        gs.*nf = v;
    }
    dropUnknownWeapon(gs, b);
    return result;
}

void recountUnlocks(GameState& gs, SaveFile& file) {
    gs.TotalUnlocks = countUnlocks(gs);
    file.write(gs, &GameState::TotalUnlocks);
}

}  // namespace ew
