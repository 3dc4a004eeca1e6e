/*
 * Moves platform time on before the runtime's frame that follows it.
 */
#include "platform/frame_step.h"

#include "platform/platform.h"
#include "platform/runtime.h"

namespace ew {

void runFrame(Runtime& runtime, Platform& platform) {
    platform.frameElapsed();
    runtime.frame();
}

}  // namespace ew
