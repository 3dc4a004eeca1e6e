#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sound.h"

namespace ew::web {

// The game's sounds through Web Audio: every recipe rendered once into an
// audio buffer by the page's sound worker (web/audio.js), from the start on;
// an effect is a buffer played at its gain and pitch, the ambience a looping
// one. A play before its buffer is in is dropped. Browsers let sound start
// only after a touch, so until the first touch nothing is heard.
class WebAudioOutput final : public SoundOutput {
public:
    // Null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioOutput> open();
    WebAudioOutput();

    void play(std::string_view event, double gain, double pitch) override;
    void setAmbience(double gain) override;
    void setPaused(bool paused) override;

private:
    std::unordered_map<std::string, int> index_;
};

}  // namespace ew::web
