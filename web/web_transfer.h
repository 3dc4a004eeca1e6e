#pragma once
#include "platform/platform.h"

namespace ew::web {

// The page's clipboard (the Clipboard API, the code shown selected when the
// browser refuses), its downloads, and its import panel (a file picker and a
// paste box, web/transfer.js), in place of the emulated ones.
void installTransfer(Platform& platform);

}  // namespace ew::web
