#pragma once
#include <string_view>

namespace ew {

class Game;

// Keeps a copy of "config.ini" beside it before a revival or a cloud load
// replaces it ("config.ini.before-<what>"), so a mistaken one can be undone
// by hand. False when the copy could not be written.
bool keepSaveBackup(Game& game, std::string_view what);

// Ends the run and starts the program again from the entry screen, the
// rewritten save made durable first. The apprentice's and the furnace's
// reminders speak of a weapon and a load the new run may not have, so they go.
void restartProgram(Game& game);

}  // namespace ew
