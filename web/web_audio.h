#pragma once
#include <memory>

#include "platform/sound.h"

namespace ew::web {

// The game's sounds through Web Audio: every recipe rendered once into an
// audio buffer; an effect is a buffer played at its gain and pitch, the
// ambience a looping one. Browsers let sound start only after a touch, so
// until the first touch nothing is heard.
std::unique_ptr<SoundOutput> openWebAudio();

}  // namespace ew::web
