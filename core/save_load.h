#pragma once
#include <functional>
#include <optional>

#include "core/game_state.h"
#include "core/packed_time.h"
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
// onFirstStart runs on a first start before "nextbonustime" reaches the
// file, so that a kill between the two leaves a start that is a first start
// still, rather than one whose first-start work is lost.
LoadResult loadGameState(GameState& gs, SaveFile& file, DateTime now,
                         const std::function<void()>& onFirstStart = {});

// What the load makes of a stored number, from the file or from anywhere
// else a save comes from: nullopt when it reads as absent (-1, or not a
// finite number) and takes its default; otherwise the value, floored where the
// key is and held to the key's range (a moment to its bound after `now`, the
// game clock).
std::optional<double> loadedNumber(const SaveKey& key, double stored, PackedTime now);

// The number of the counted unlock flags that are 1.
int countUnlocks(const GameState& gs);
// Counts TotalUnlocks and writes it to "unlocks" / "totalunlocks".
void recountUnlocks(GameState& gs, SaveFile& file);

}  // namespace ew
