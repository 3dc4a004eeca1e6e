#pragma once
#include <memory>

#include "platform/sound.h"

namespace ew::app {

// The game's sounds through SDL's audio device, mixed on SDL's audio thread.
// Making the sounds takes a few hundred milliseconds, so they are made on a
// thread of their own from the start, and the device is opened only once the
// first picture is on the screen. Plays before the sounds are ready are
// dropped: they belong to a moment already gone.
class AudioOutput : public SoundOutput {
public:
    // Opens the device; false when there is none (a server without sound): the
    // game then plays on in silence, which is not an error.
    virtual bool openDevice() = 0;
};

std::unique_ptr<AudioOutput> makeAudioOutput();

}  // namespace ew::app
