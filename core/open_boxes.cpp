#include "core/open_boxes.h"

#include <string>

#include "platform/runtime.h"

namespace ew {

namespace {
constexpr const char* BoxKinds[] = {"okBox",       "okCancelBox",      "okAvatarBox",     "gemUseBox",
                                    "infoBox",     "tutorialBox",      "okMedalBox",      "unlockBox",
                                    "miningBox",   "reviewBox",        "reviveConfirmBox", "loadConfirmBox"};
}  // namespace

bool anyBoxOpen(const Runtime& rt) {
    for (const char* kind : BoxKinds)
        if (rt.find(kind)) return true;
    return false;
}

}  // namespace ew
