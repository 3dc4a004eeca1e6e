/*
 * Keeps running totals of sales, forgings, best grades and play time. The counting functions write
 * into a batch the caller already has open, so the figures go with the event they count. The play
 * clock gathers whole seconds in memory, and each counted sale or forging first moves them into
 * its batch. Going to the background moves them through a batch of the clock's own.
 */
#include "core/ledger.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/game.h"
#include "core/save_keys.h"
#include "core/save_load.h"

namespace ew {

namespace {

// A missing value returns absent untouched, and one that loadedNumber rejects falls back to it as
// well.
double held(const SaveFile::Batch& batch, const SaveKey& key, const GameState& s, double absent) {
    const double stored = batch.number(key, absent);
    if (stored == absent) return absent;
    return loadedNumber(key, stored, s.Time).value_or(absent);
}

const SaveKey& playKey() { return *save::keyAt("ledger", "playseconds"); }

}  // namespace

namespace ledger {

void savePlayTime(Game& game, SaveFile::Batch& batch) {
    if (PlayClock* clock = game.runtime().firstOf<PlayClock>()) clock->saveInto(batch);
}

void countForged(Game& game, SaveFile::Batch& batch, std::string_view type) {
    // Comes before the type check, so play time is saved even for an unknown type.
    savePlayTime(game, batch);
    if (!catalogue::typeByCode(type)) return;
    batch.put(save::forgedKey(type), forged(batch, game.state(), type) + 1);
}

double forged(SaveFile::Batch& batch, const GameState& s, std::string_view type) {
    return held(batch, save::forgedKey(type), s, 0);
}

int bestGrade(SaveFile::Batch& batch, const GameState& s, std::string_view type, std::string_view metal) {
    return static_cast<int>(held(batch, save::progressKey(type, metal), s, -1));
}

// Only reads the clock: with 120 stored and 7 held it gives 127, and the 7 stay held for a later
// save.
double playSeconds(Game& game) {
    const PlayClock* clock = game.runtime().firstOf<PlayClock>();
    auto batch = game.save().batch(game.state());
    return held(batch, playKey(), game.state(), 0) + (clock ? clock->unsaved() : 0);
}

void countSale(Game& game, SaveFile::Batch& batch, const Sold& sold) {
    GameState& s = game.state();
    s.Sales += 1;
    s.GoldEarned += sold.price;
    s.BestSale = std::max(s.BestSale, sold.price);
    batch.put(&GameState::Sales).put(&GameState::GoldEarned).put(&GameState::BestSale);
    savePlayTime(game, batch);
    // A weapon the catalogue does not know (a damaged save) is counted, never ranked.
    if (!catalogue::typeByCode(sold.type) || !catalogue::metalByCode(sold.metal)) return;
    // With no earlier sale bestGrade gives -1, so a first sale of grade 0 is still recorded. An
    // equal grade writes nothing.
    if (sold.grade > bestGrade(batch, s, sold.type, sold.metal))
        batch.put(save::progressKey(sold.type, sold.metal), sold.grade);
}

void installPlayClock(Game& game) {
    auto make = [](Game& g) {
        // A second clock would count the same seconds again and add them too on going to the
        // background.
        if (!g.runtime().firstOf<PlayClock>()) g.runtime().create<PlayClock>(g);
    };
    game.addLoadedStep(make);
    game.addResumeStep(make);
}

}  // namespace ledger

void PlayClock::onStep() {
    if (++frames_ < FramesPerSecond) return;
    frames_ = 0;
    seconds_ += 1;
}

void PlayClock::saveInto(SaveFile::Batch& batch) {
    if (seconds_ == 0) return;
    batch.put(playKey(), held(batch, playKey(), gs(), 0) + seconds_);
    // Cleared so the next save does not add them twice. The part second in frames_ is kept and
    // goes on counting.
    seconds_ = 0;
}

void PlayClock::onBackground() {
    auto batch = game().save().batch(gs());
    saveInto(batch);
}

}  // namespace ew
