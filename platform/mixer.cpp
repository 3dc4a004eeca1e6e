#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/synth.h"

namespace ew {

namespace {

// Pauses and returns fade over 10 ms and ambience changes over 50 ms, so
// neither clicks.
constexpr float MasterStep = 1.0f / (0.010f * synth::SampleRate);
// The step per sample is fixed, so a smaller change takes less time: from 0.5 to 1 the ambience
// needs 25 ms.
constexpr float AmbienceStep = 1.0f / (0.050f * synth::SampleRate);
// Above the knee the sum is bent softly towards the ceiling instead of clipping.
constexpr float Knee = 0.7f, Ceiling = 0.98f;

// The clamp lands exactly on the target; mix() relies on this when it compares master_ with 0.
float approach(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

// For example, 1.0 becomes 0.7 + 0.28 * tanh(0.3 / 0.28), about 0.92, and -1.0 becomes about
// -0.92.
float limit(float x) {
    const float a = std::abs(x);
    if (a <= Knee) return x;
    const float bent = Knee + (Ceiling - Knee) * std::tanh((a - Knee) / (Ceiling - Knee));
    return x < 0 ? -bent : bent;
}

}  // namespace

SoundBank SoundBank::render() {
    SoundBank bank;
    for (const synth::Recipe& r : synth::recipes()) {
        if (r.loop > 0) bank.ambience = stored(synth::render(r));
        else bank.effects.push_back({r.name, stored(synth::render(r))});
    }
    return bank;
}

std::vector<SoundBank::Sample> SoundBank::stored(const std::vector<float>& samples) {
    std::vector<Sample> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<Sample>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * FullScale));
    return out;
}

int SoundBank::find(std::string_view name) const {
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (effects[i].name == name) return static_cast<int>(i);
    return -1;
}

Mixer::Mixer(const SoundBank& bank) : bank_(bank) {}

bool Mixer::play(int effect, float gain, float pitch) {
    if (effect < 0 || static_cast<std::size_t>(effect) >= bank_.effects.size() || gain <= 0) return false;
    const std::size_t w = written_.load(std::memory_order_relaxed);
    // Both counters only grow and the modulo picks the slot, so their difference is the number of
    // waiting plays. The acquire pairs with the release in takeRequests(): a slot is reused only
    // after it has been read.
    if (w - read_.load(std::memory_order_acquire) >= QueueSize) return false;
    queue_[w % QueueSize] = {effect, gain, pitch};
    // Stored after the slot is filled, so the audio thread cannot see the new count before the
    // request itself.
    written_.store(w + 1, std::memory_order_release);
    return true;
}

void Mixer::takeRequests() {
    std::size_t r = read_.load(std::memory_order_relaxed);
    const std::size_t w = written_.load(std::memory_order_acquire);
    for (; r != w; ++r) start(queue_[r % QueueSize]);
    read_.store(r, std::memory_order_release);
}

void Mixer::start(const Request& r) {
    const std::vector<SoundBank::Sample>& s = bank_.effects[static_cast<std::size_t>(r.effect)].samples;
    if (s.size() < 2) return;
    Voice* v = nullptr;
    if (voiceCount_ < MaxVoices) {
        v = &voices_[static_cast<std::size_t>(voiceCount_++)];
    } else {
        // The oldest voice is the one most faded: it gives way.
        v = &*std::min_element(voices_.begin(), voices_.end(),
                               [](const Voice& a, const Voice& b) { return a.started < b.started; });
    }
    // The gain takes the samples' scale with it.
    *v = {s.data(), s.size(), 0.0, r.rate, r.gain / SoundBank::FullScale, ++starts_};
}

void Mixer::mix(std::span<float> out) {
    takeRequests();
    const bool paused = paused_.load(std::memory_order_relaxed);
    if (paused && master_ == 0) {
        // Held: effects of before the pause are dropped, the ambience keeps its place.
        voiceCount_ = 0;
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    std::fill(out.begin(), out.end(), 0.0f);

    for (int i = 0; i < voiceCount_;) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        const double last = static_cast<double>(v.length - 1);
        std::size_t n = 0;
        for (; n < out.size() && v.position < last; ++n) {
            const auto at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const auto a = static_cast<float>(v.samples[at]), b = static_cast<float>(v.samples[at + 1]);
            out[n] += v.gain * (a + frac * (b - a));
            v.position += v.rate;
        }
        if (v.position >= last) voices_[static_cast<std::size_t>(i)] = voices_[static_cast<std::size_t>(--voiceCount_)];
        else ++i;
    }

    const float ambienceTarget = ambienceTarget_.load(std::memory_order_relaxed);
    const std::vector<SoundBank::Sample>& loop = bank_.ambience;
    const float masterTarget = paused ? 0.0f : 1.0f;
    for (float& x : out) {
        ambienceGain_ = approach(ambienceGain_, ambienceTarget, AmbienceStep);
        if (!loop.empty() && ambienceGain_ > 0) {
            x += SoundBank::heard(loop[ambiencePosition_]) * ambienceGain_;
            if (++ambiencePosition_ == loop.size()) ambiencePosition_ = 0;
        }
        master_ = approach(master_, masterTarget, MasterStep);
        x = limit(x * master_);
    }
}

}  // namespace ew
