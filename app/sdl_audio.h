#pragma once
#include <memory>

#include "platform/sound.h"

namespace ew::app {

// The game's sounds through SDL's audio device, mixed on SDL's audio thread.
// Null when no device can be opened (a server without sound): the game then
// plays on in silence, which is not an error.
std::unique_ptr<SoundOutput> openAudioDevice();

}  // namespace ew::app
