#pragma once
#include <string_view>

#include "core/game_object.h"
#include "core/save_file.h"

namespace ew {

class Game;

// The ledger's figures, counted as play happens and written in the batch of
// what they count: the sale's, the forging's.
namespace ledger {

// A weapon of this type was forged.
void countForged(Game& game, SaveFile::Batch& batch, std::string_view type);

// What a sale sold, read before the anvil is cleared.
struct Sold {
    std::string_view type, metal;
    int grade = 0;
    double price = 0;
};
void countSale(Game& game, SaveFile::Batch& batch, const Sold& sold);

// The best grade sold of a type in a metal, -1 when none was; a damaged value
// is held as the load holds one.
int bestGrade(SaveFile::Batch& batch, const GameState& s, std::string_view type, std::string_view metal);
double forged(SaveFile::Batch& batch, const GameState& s, std::string_view type);
// Adds the seconds the play clock holds to the file in this batch.
void savePlayTime(Game& game, SaveFile::Batch& batch);
// Seconds played: those in the file and those the clock still holds.
double playSeconds(Game& game);

// Makes the play clock once the file is loaded, and again after a return
// from the background when none is left.
void installPlayClock(Game& game);

}  // namespace ledger

// Counts the seconds of play. It lives across screens and runs only while the
// game does, so time in the background is never counted. The seconds reach
// the file with the next sale or forging, and when the game goes to the
// background: a file that changed by itself every second would change under
// every box that promises to change nothing.
class PlayClock final : public GameObject {
public:
    static constexpr int FramesPerSecond = 60;
    explicit PlayClock(Game& game) : GameObject(game, "playClock") { persistent = true; }
    void onStep() override;
    void onBackground() override;
    double unsaved() const { return seconds_; }
    // Adds the held seconds to the file in this batch.
    void saveInto(SaveFile::Batch& batch);

private:
    int frames_ = 0;
    double seconds_ = 0;
};

}  // namespace ew
