#include "forge/forge_common.h"

#include <cmath>
#include <cstdio>

#include "core/page_box.h"

namespace ew::forge {

std::string whole(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
    return buf;
}

void tutorialHook(Game& game, int& tutorialGo) {
    if (tutorialGo != 1) return;
    tutorialGo = 0;
    advanceTutorial(game);
}

}  // namespace ew::forge
