/*
 * Plays named sound effects and ambience through an SDL device that pulls samples by callback. A
 * thread started at construction renders the sounds and builds the mixer, so the device can be
 * opened meanwhile and plays silence until then. The mixer is published through an atomic pointer,
 * which the callback and play() read without a lock. Ambience and pause go through a mutex
 * instead, since they must be remembered until there is a mixer to take them.
 */
#include "app/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/mixer.h"
#include "platform/synth.h"

namespace ew::app {

namespace {

// About 11 ms a buffer: a hit is heard with the frame that shows its spark.
constexpr int BufferFrames = 512;

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() {
        // Started in the body, once the members are initialised: maker_ is declared first, so an
        // initialiser would start the thread before the mutex and ready_ exist.
        maker_ = std::thread([this] { makeSounds(); });
    }

    ~SdlAudioOutput() override {
        // The maker writes to members, so it must end before they go; closing the device then
        // stops the callback before the mixer is destroyed.
        maker_.join();
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool openDevice() override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return noSound();
        // Set as soon as the subsystem is up, so the destructor shuts it down even if no device
        // opens.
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
        if (device_ == 0) return noSound();
        // SDL opens a device paused; the callback starts running here.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void play(std::string_view event, double gain, double pitch) override {
        Mixer* mixer = ready_.load(std::memory_order_acquire);
        // An effect asked for before the mixer is ready is dropped, not queued; an unknown name is
        // ignored too.
        if (!mixer) return;
        auto it = index_.find(std::string(event));
        if (it != index_.end()) mixer->play(it->second, static_cast<float>(gain), static_cast<float>(pitch));
    }
    void setAmbience(double gain) override {
        // Under the lock the value is either stored before the handover, where the maker applies
        // it, or set on the mixer directly after it, so no change is lost between the two.
        std::lock_guard lock(handover_);
        ambience_ = static_cast<float>(gain);
        if (mixer_) mixer_->setAmbience(ambience_);
    }
    void setPaused(bool paused) override {
        std::lock_guard lock(handover_);
        paused_ = paused;
        if (mixer_) mixer_->setPaused(paused_);
    }

private:
    // On the maker's thread: the sounds, then the mixer handed over with the
    // ambience and pause asked for meanwhile.
    void makeSounds() {
        auto bank = std::make_unique<SoundBank>(SoundBank::render());
        auto mixer = std::make_unique<Mixer>(*bank);
        // The index kept for a name is its position in the bank, which is what the mixer is asked
        // to play.
        for (std::size_t i = 0; i < bank->effects.size(); ++i)
            index_.emplace(std::string(bank->effects[i].name), static_cast<int>(i));
        std::lock_guard lock(handover_);
        mixer->setAmbience(ambience_);
        mixer->setPaused(paused_);
        // Moving the pointer leaves the bank itself at the address the mixer was built on.
        bank_ = std::move(bank);
        mixer_ = std::move(mixer);
        // Comes last: the release pairs with the acquire in play() and fill(), so whoever sees the
        // pointer also sees the finished index_ and mixer.
        ready_.store(mixer_.get(), std::memory_order_release);
    }

    static bool noSound() {
        std::fprintf(stderr, "edgewright: no sound (%s)\n", SDL_GetError());
        return false;
    }

    // Runs on SDL's audio thread. The length comes in bytes: 512 mono float frames are 2048 bytes,
    // giving 512 samples.
    static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
        auto* out = reinterpret_cast<float*>(stream);
        const std::span<float> samples(out, static_cast<std::size_t>(bytes) / sizeof(float));
        Mixer* mixer = static_cast<SdlAudioOutput*>(self)->ready_.load(std::memory_order_acquire);
        if (mixer) mixer->mix(samples);
        else std::fill(samples.begin(), samples.end(), 0.0f);
    }

    std::thread maker_;
    std::mutex handover_;
    std::unique_ptr<SoundBank> bank_;
    // Declared after bank_, so it is destroyed before the bank it was built on.
    std::unique_ptr<Mixer> mixer_;
    std::atomic<Mixer*> ready_{nullptr};
    // Written by the maker before ready_ is set, read only after.
    std::unordered_map<std::string, int> index_;
    float ambience_ = 0;
    bool paused_ = false;
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> makeAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

}  // namespace ew::app
