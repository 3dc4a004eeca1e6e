#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sound.h"

namespace ew::web {

// The game's sounds through Web Audio: every recipe rendered once into an
// audio buffer; an effect is a buffer played at its gain and pitch, the
// ambience a looping one. Browsers let sound start only after a touch, so
// until the first touch nothing is heard.
class WebAudioOutput final : public SoundOutput {
public:
    // Null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioOutput> open();

    // Renders the sounds into the page's buffers: a few tenths of a second,
    // so the page does it after its first picture. Plays before it are dropped.
    void load();
    bool loaded() const { return loaded_; }

    void play(std::string_view event, double gain, double pitch) override;
    void setAmbience(double gain) override;
    void setPaused(bool paused) override;

private:
    std::unordered_map<std::string, int> index_;
    bool loaded_ = false;
};

}  // namespace ew::web
