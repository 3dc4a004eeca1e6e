#include "core/save_load.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "core/packed_time.h"

namespace ew {

namespace {

constexpr double Absent = -1;
const std::string AbsentText = "-1";

// Past the last moment a packed time can name: its digits are not a date.
constexpr PackedTime PastYear9999 = 1e14;

PackedTime heldMoment(const SaveKey& k, PackedTime t, PackedTime now) {
    if (t <= 0) return 0;
    if (t >= PastYear9999 || packed::minutesBetween(now, t) > k.aheadMinutes)
        return packed::addMinutes(now, k.aheadMinutes);
    return t;
}

double held(const SaveKey& k, double v, PackedTime now) {
    switch (k.hold) {
        case Hold::Any: return v;
        case Hold::Flag: return v >= 0.5 ? 1 : 0;
        case Hold::Level: return std::clamp(std::round(v), k.lo, k.hi);
        case Hold::Count: return std::clamp(std::floor(v), k.lo, save::MaxCount);
        case Hold::Amount: return std::clamp(v, k.lo, save::MaxCount);
        case Hold::Moment: return heldMoment(k, v, now);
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

// A key back at its new-player value, in the record and in the file.
void resetToNewPlayer(GameState& gs, const SaveKey& k, SaveFile::Batch& b) {
    if (auto* f = std::get_if<std::string GameState::*>(&k.field)) {
        gs.*(*f) = std::string(k.newPlayerText);
        b.put(*f);
    } else if (auto* nf = std::get_if<double GameState::*>(&k.field)) {
        gs.*(*nf) = k.newPlayer;
        b.put(*nf);
    }
}

// A weapon the catalogue does not know cannot be shown, sharpened or sold.
void dropUnknownWeapon(GameState& gs, SaveFile::Batch& b) {
    if (gs.CurrentWeaponType.empty()) return;
    if (catalogue::typeByCode(gs.CurrentWeaponType) && catalogue::metalByCode(gs.CurrentWeaponMaterial)) return;
    for (const char* group : {"weapon", "edges"})
        for (const SaveKey* k : save::group(group)) resetToNewPlayer(gs, *k, b);
}

// A furnace load is its metal, its amount and its finish together: a load
// with no metal the catalogue knows, or with nothing in it, is no load.
void dropBrokenFurnaceLoad(GameState& gs, SaveFile::Batch& b) {
    if (gs.OreInFurnaceType.empty() && gs.OreInFurnaceAmount == 0 && gs.FurnaceFinishTime == 0) return;
    if (catalogue::metalByCode(gs.OreInFurnaceType) && gs.OreInFurnaceAmount > 0) return;
    for (const SaveKey* k : save::group("furnace")) resetToNewPlayer(gs, *k, b);
}

}  // namespace

std::optional<double> loadedNumber(const SaveKey& k, double stored, PackedTime now) {
    // Gold and renown are whole; absent, or not a finite number, takes the default.
    const double v = k.floored ? std::floor(stored) : stored;
    if (v == Absent || !std::isfinite(v)) return std::nullopt;
    return held(k, v, now);
}

int countUnlocks(const GameState& gs) {
    int n = 0;
    for (const SaveKey& k : save::keys())
        if (k.counted && gs.*std::get<double GameState::*>(k.field) == 1) ++n;
    return n;
}

LoadResult loadGameState(GameState& gs, SaveFile& file, DateTime now, const std::function<void()>& onFirstStart) {
    LoadResult result;
    auto b = file.batch(gs);
    for (const SaveKey& k : save::keys()) {
        if (!k.loaded || k.firstStart == FirstStart::Recounted) continue;
        if (auto* tf = std::get_if<std::string GameState::*>(&k.field)) {
            // An absent text reads as "-1" and gets the new-player text.
            std::string v = b.text(k, AbsentText);
            if (v == AbsentText) {
                v = std::string(k.newPlayerText);
                b.put(k, v);
            }
            gs.*(*tf) = v;
            continue;
        }
        auto nf = std::get<double GameState::*>(k.field);
        const double stored = b.number(k, Absent);
        double v = 0;
        if (const std::optional<double> loaded = loadedNumber(k, stored, gs.Time)) {
            v = *loaded;
            // A value brought into range is written back; a fraction the load floors is not.
            if (v != (k.floored ? std::floor(stored) : stored)) b.put(k, v);
        } else {
            if (k.firstStart == FirstStart::NextBonusTime) result.firstStart = true;
            v = firstStartValue(k, gs, now);
            b.put(k, v);
        }
        gs.*nf = v;
    }
    dropUnknownWeapon(gs, b);
    dropBrokenFurnaceLoad(gs, b);
    // The batch's writes reach the file when it closes, after this.
    if (result.firstStart && onFirstStart) onFirstStart();
    return result;
}

void recountUnlocks(GameState& gs, SaveFile& file) {
    gs.TotalUnlocks = countUnlocks(gs);
    file.write(gs, &GameState::TotalUnlocks);
}

}  // namespace ew
