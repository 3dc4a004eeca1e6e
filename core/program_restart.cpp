#include "core/program_restart.h"

#include <cstdio>
#include <string>

#include "core/game.h"
#include "core/reminders.h"
#include "core/save_keys.h"

namespace ew {

bool keepSaveBackup(Game& game, std::string_view what) {
    const std::string file(save::FileName);
    const std::string copy = file + ".before-" + std::string(what);
    if (game.services().ini().keepCopy(file, copy)) return true;
    std::fprintf(stderr, "save: no copy of %s could be kept as %s\n", file.c_str(), copy.c_str());
    return false;
}

void restartProgram(Game& game) {
    // The rewritten save becomes the durable copy at once: a revival deletes
    // sections, and an older copy still holding them would be taken for the
    // whole file at the next start.
    game.services().ini().makeDurable();
    Notifications& n = game.services().notifications();
    reminders::cancel(n, reminders::apprentice);
    reminders::cancel(n, reminders::furnace);
    game.runtime().restart();
}

}  // namespace ew
