#pragma once

namespace ew {

class Game;

namespace save_warning {
inline constexpr const char* Lines[3] = {"Your progress can't be saved!", "The device is full or won't let me write.",
                                         "I'll keep trying as you play."};

// When the save's last write failed (a full disk, a folder that refuses
// writes) and the screen is free of boxes and tutorial pages, tells the
// player so in a box and returns true. The save itself goes on trying at
// every change; config asks once a frame until it has told, once a run.
bool tellIfFailing(Game& game);
}  // namespace save_warning

}  // namespace ew
