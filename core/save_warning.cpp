#include "core/save_warning.h"

#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"

namespace ew::save_warning {

bool tellIfFailing(Game& game) {
    if (!game.save().failing()) return false;
    Runtime& rt = game.runtime();
    const std::string& screen = rt.screen();
    if (screen == "first" || screen == "splash" || screen == "config") return false;
    // Boxes close by their groups: one opened over another would take the
    // other's buttons with it.
    if (!rt.group(groups::BoxFrame).empty() || rt.count("tutorialBox") > 0) return false;
    openOkBox(game, Lines[0], Lines[1], Lines[2]);
    return true;
}

}  // namespace ew::save_warning
