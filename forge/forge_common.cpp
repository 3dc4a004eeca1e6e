#include "forge/forge_common.h"

#include <cmath>
#include <cstdio>

#include "core/game.h"

namespace ew::forge {

std::string whole(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
    return buf;
}

void tutorialHook(Game& game, int& tutorialGo) {
    if (tutorialGo != 1) return;
    tutorialGo = 0;
    Runtime& rt = game.runtime();
    GameState& gs = game.state();
    rt.removeAll("tutorialBox");
    rt.removeAll("nextButton");
    gs.TutorialText = "";
    gs.TutorialStep += 1;
    game.save().write(gs, &GameState::TutorialStep);
}

}  // namespace ew::forge
