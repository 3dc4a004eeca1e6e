/*
 * Plays named sound events by passing them to a mixer that SDL's audio callback drains. The bank
 * is rendered in the constructor and its names are mapped to indices there, so play() is a lookup
 * and a call. open() must succeed before anything is heard; from then on the callback and the
 * callers share the one mixer.
 */
#include "app/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/mixer.h"
#include "platform/synth.h"

namespace ew::app {

namespace {

// About 11 ms a buffer: a hit is heard with the frame that shows its spark.
constexpr int BufferFrames = 512;

class SdlAudioOutput final : public SoundOutput {
public:
    SdlAudioOutput() : bank_(SoundBank::render()), mixer_(bank_) {
        for (std::size_t i = 0; i < bank_.effects.size(); ++i)
            index_.emplace(std::string(bank_.effects[i].name), static_cast<int>(i));
    }

    // Closing the device ends the callback before the mixer and the bank it reads are destroyed.
    ~SdlAudioOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        started_ = true;
        SDL_AudioSpec want{};
        want.freq = synth::SampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = BufferFrames;
        want.callback = &SdlAudioOutput::fill;
        want.userdata = this;
        // SDL converts to whatever the device takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) return false;
        // SDL opens a device paused, so fill() is not called before this.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void play(std::string_view event, double gain, double pitch) override {
        auto it = index_.find(std::string(event));
        // A name missing from the bank plays nothing.
        if (it != index_.end()) mixer_.play(it->second, static_cast<float>(gain), static_cast<float>(pitch));
    }
    void setAmbience(double gain) override { mixer_.setAmbience(static_cast<float>(gain)); }
    void setPaused(bool paused) override { mixer_.setPaused(paused); }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
        auto* out = reinterpret_cast<float*>(stream);
        // Bytes to mono floats: 2048 bytes are 512 samples.
        static_cast<SdlAudioOutput*>(self)->mixer_.mix(
            std::span<float>(out, static_cast<std::size_t>(bytes) / sizeof(float)));
    }

    // Must stay above mixer_, which is constructed from it.
    SoundBank bank_;
    Mixer mixer_;
    std::unordered_map<std::string, int> index_;
    // Kept apart from device_, since the subsystem may be up when the device failed to open.
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> openAudioDevice() {
    auto out = std::make_unique<SdlAudioOutput>();
    if (!out->open()) {
        std::fprintf(stderr, "edgewright: no sound (%s)\n", SDL_GetError());
        return nullptr;
    }
    return out;
}

}  // namespace ew::app
