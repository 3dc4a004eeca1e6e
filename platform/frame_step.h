#pragma once

namespace ew {

class Platform;
class Runtime;

// One frame of the game, the same for the window and the automation driver:
// a frame-driven clock moves on by a frame, then the runtime runs its frame
// (which, in the background, runs nothing of the game). A caller that runs no
// frame while in the background (the window, minimised) lets no frame-driven
// time pass there.
void runFrame(Runtime& runtime, Platform& platform);

}  // namespace ew
