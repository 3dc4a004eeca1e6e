#pragma once
#include <string>

namespace ew {

// What a copy of the save holds, as the offer of a copy tells the player.
struct SaveSummary {
    double renown = 0, gold = 0;
    int unlocks = 0;  // of the counted unlock flags
};

// Read as the load would read it: an absent or unusable value is the new
// player's.
SaveSummary summariseSave(const std::string& text);
// "renown 5400, 12 unlocks, 640 gold"
std::string describeSave(const SaveSummary& summary);

}  // namespace ew
