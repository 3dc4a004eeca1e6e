#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ew {

// The rendered sounds, by index, and the ambience loop, kept as 16-bit
// samples: as heard, in half the memory of the synthesiser's floats.
struct SoundBank {
    using Sample = std::int16_t;
    static constexpr float FullScale = 32767;
    struct Sound {
        std::string_view name;
        std::vector<Sample> samples;
    };
    std::vector<Sound> effects;
    std::vector<Sample> ambience;

    // Renders every recipe; the ambience is the one with a loop.
    static SoundBank render();
    // Samples in [-1, 1] rounded to the nearest step, and back.
    static std::vector<Sample> stored(const std::vector<float>& samples);
    static float heard(Sample s) { return static_cast<float>(s) / FullScale; }
    // -1 when there is no such effect.
    int find(std::string_view name) const;
};

// Mixes the playing effects and the ambience into the device's buffers. The
// game's thread asks (play, ambience gain, pause) without ever waiting: plays
// go through a small queue with one writer and one reader, the rest are
// single atomic values. mix() runs on the audio thread, allocates nothing and
// takes no lock.
class Mixer {
public:
    static constexpr int MaxVoices = 32;
    static constexpr std::size_t QueueSize = 256;  // plays in flight between two buffers

    explicit Mixer(const SoundBank& bank);

    // --- the game's thread
    // False when the queue is full (the play is dropped, nothing waits).
    bool play(int effect, float gain, float pitch);
    void setAmbience(float gain) { ambienceTarget_.store(gain, std::memory_order_relaxed); }
    void setPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }

    // --- the audio thread: fills out with mono samples in [-1, 1].
    void mix(std::span<float> out);
    int voicesPlaying() const { return voiceCount_; }

private:
    struct Request {
        int effect;
        float gain, rate;
    };
    struct Voice {
        const SoundBank::Sample* samples = nullptr;
        std::size_t length = 0;
        double position = 0;
        float rate = 1, gain = 0;  // gain per step of a sample
        std::uint64_t started = 0;
    };
    void takeRequests();
    void start(const Request& r);

    const SoundBank& bank_;
    std::array<Request, QueueSize> queue_{};
    std::atomic<std::size_t> written_{0}, read_{0};
    std::atomic<float> ambienceTarget_{0};
    std::atomic<bool> paused_{false};

    // Owned by the audio thread.
    std::array<Voice, MaxVoices> voices_{};
    int voiceCount_ = 0;
    std::uint64_t starts_ = 0;
    std::size_t ambiencePosition_ = 0;
    float ambienceGain_ = 0;
    float master_ = 1;
};

}  // namespace ew
