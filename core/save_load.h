#pragma once
#include "core/game_state.h"
#include "core/save_file.h"
#include "platform/calendar.h"

namespace ew {

struct LoadResult {
    bool firstStart = false;  // "nextbonustime" was absent
};

// Fills every persisted field from the save file by the read-or-default rule,
// writing the new-player value of every absent key; then brings stored values
// the game cannot handle back into range (writing them back).
// gs.Time must already be set from the calendar.
LoadResult loadGameState(GameState& gs, SaveFile& file, DateTime now);

// The number of the 33 counted unlock flags that are 1.
int countUnlocks(const GameState& gs);
// Counts TotalUnlocks and writes it to "unlocks" / "totalunlocks".
void recountUnlocks(GameState& gs, SaveFile& file);

}  // namespace ew
