/*
 * Renders a recipe into float samples. Each layer adds its copies to one shared buffer: an
 * oscillator or noise source runs through an optional filter, then an envelope and tremolo. The
 * sum has its offset removed, is folded into a seamless loop if the recipe asks for one, and is
 * scaled to the recipe's peak, in that order. All randomness derives from the recipe's seed.
 */
#include "platform/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ew::synth {

namespace {

constexpr float Pi2 = 2 * std::numbers::pi_v<float>;
constexpr float Fall60dB = 6.9078f;    // e^-6.9 is -60 dB
constexpr float TailFade = 0.003f;     // a last ramp so no sound ends on a step
constexpr float CrackleTime = 0.0008f;  // a crackle's own decay
constexpr float LoopCrossfade = 1.0f;
constexpr int FilterUpdate = 16;  // samples between two cutoffs of a sweep
constexpr int SpreadDraws = 1000;  // the pitch draws of the copies, apart from their start draws

// Small and reproducible: every run makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // Zero is the one state these shifts cannot leave: next() would return 0 for ever.
        if (state_ == 0) state_ = 1;
    }
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }  // [0, 1)
    float signedUnit() { return unit() * 2 - 1; }

private:
    std::uint32_t state_;
};

// A second-order filter of the usual cookbook kind.
class Biquad {
public:
    // Replaces the coefficients but keeps the past samples, so a sweep can call it in mid-sound
    // without restarting the filter. The clamp keeps the cutoff below half the sample rate, the
    // limit of what the formulas can describe.
    void set(Filter kind, float cutoff, float q) {
        const float f = std::clamp(cutoff, 20.0f, SampleRate * 0.45f);
        const float w = Pi2 * f / SampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.1f));
        float b0 = 1, b1 = 0, b2 = 0;
        switch (kind) {
            case Filter::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case Filter::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            case Filter::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
            case Filter::None: break;
        }
        const float a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    float run(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float copyLength(const Layer& l) { return l.attack + l.hold + l.decay; }

// Linear attack, hold at 1, then exponential decay. A zero attack or decay is never divided by,
// since no t falls in its branch. The tail ramp multiplies whatever stage it meets: with 0.0015 s
// left it halves the gain.
float envelope(const Layer& l, float t) {
    const float length = copyLength(l);
    if (t < 0 || t >= length) return 0;
    float e;
    if (t < l.attack) e = t / l.attack;
    else if (t < l.attack + l.hold) e = 1;
    else e = std::exp(-Fall60dB * (t - l.attack - l.hold) / l.decay);
    if (length - t < TailFade) e *= (length - t) / TailFade;
    return e;
}

// Adds one copy of a layer, starting at `start` seconds, into out.
void addCopy(const Layer& l, float start, float level, float pitch, std::uint32_t seed, std::vector<float>& out) {
    const float length = copyLength(l);
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * SampleRate);
    const auto count = static_cast<std::size_t>(length * SampleRate);
    Noise noise(seed);
    Biquad filter;
    const bool sweeps = l.cutoffEnd > 0 && l.cutoffEnd != l.cutoff;
    if (l.filter != Filter::None) filter.set(l.filter, l.cutoff * pitch, l.q);
    float phase = 0, crackle = 0;
    const float crackleFall = std::exp(-1.0f / (CrackleTime * SampleRate));
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float along = t / length;
        float x = 0;
        switch (l.source) {
            case Source::Sine:
            case Source::Triangle: {
                // The glide is the ratio of the last pitch to the first, spread evenly in musical
                // steps: 110 Hz with 0.7 ends at 77 Hz.
                float f = l.freq * pitch * std::pow(l.glide, along);
                if (l.vibrato > 0) f *= 1 + l.vibrato * std::sin(Pi2 * l.vibratoRate * t);
                phase += Pi2 * f / SampleRate;
                if (phase > Pi2) phase -= Pi2;
                x = l.source == Source::Sine ? std::sin(phase)
                                             : std::asin(std::sin(phase)) * (2 / std::numbers::pi_v<float>);
                break;
            }
            case Source::Noise: x = noise.signedUnit(); break;
            case Source::Crackle:
                if (noise.unit() < l.density / SampleRate) crackle = 0.3f + 0.7f * noise.unit();
                crackle *= crackleFall;
                x = crackle * noise.signedUnit();
                break;
        }
        if (l.filter != Filter::None) {
            // The cutoff also moves by ratio: 1900 to 3000 passes about 2387 halfway. Updating it
            // in steps saves a power, a sine and a cosine on the samples between.
            if (sweeps && i % FilterUpdate == 0)
                filter.set(l.filter, l.cutoff * std::pow(l.cutoffEnd / l.cutoff, along) * pitch, l.q);
            x = filter.run(x);
        }
        float gain = level * envelope(l, t);
        if (l.tremolo > 0) gain *= 1 - l.tremolo * (0.5f + 0.5f * std::sin(Pi2 * l.tremoloRate * t));
        out[first + i] += x * gain;
    }
}

// The random part of copy k: the same for every layer of a recipe, so two
// layers that make one coin start it together.
float jitterOf(std::uint32_t seed, int copy) {
    Noise n(seed * 7919u + static_cast<std::uint32_t>(copy) * 104729u + 1u);
    return n.unit();
}

void removeDc(std::vector<float>& samples) {
    // A one-pole high-pass near 20 Hz: no offset reaches the speaker.
    const float r = 1 - Pi2 * 20.0f / SampleRate;
    float prevIn = 0, prevOut = 0;
    for (float& s : samples) {
        const float y = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = y;
        s = y;
    }
}

}  // namespace

float layerEnd(const Layer& l) {
    return l.at + static_cast<float>(std::max(0, l.repeat - 1)) * l.every + l.jitter + copyLength(l);
}

std::vector<float> render(const Recipe& r) {
    float seconds = 0;
    for (const Layer& l : r.layers) seconds = std::max(seconds, layerEnd(l));
    // A loop's length ignores its layers: 12 seconds are rendered as 13, the extra second feeds
    // the crossfade, and addCopy cuts off a layer that runs longer.
    if (r.loop > 0) seconds = r.loop + LoopCrossfade;
    std::vector<float> out(static_cast<std::size_t>(std::ceil(seconds * SampleRate)), 0.0f);

    std::uint32_t layerSeed = r.seed;
    for (const Layer& l : r.layers) {
        float level = l.level, pitch = 1;
        for (int k = 0; k < std::max(1, l.repeat); ++k) {
            const float start = l.at + k * l.every + l.jitter * jitterOf(r.seed, k);
            // A spread of 0.08 keeps this factor between 0.92 and 1.08.
            const float wander = 1 + l.spread * (2 * jitterOf(r.seed, k + SpreadDraws) - 1);
            // Each copy takes the next seed, so its noise differs from its neighbours'; inserting
            // a layer or a repeat changes the noise of those after it.
            addCopy(l, start, level, pitch * wander, ++layerSeed, out);
            level *= l.step;
            pitch *= l.pitchStep;
        }
    }
    // Must come before the fold: the filter starts from a zero state, so running it afterwards
    // would treat the two sides of the seam differently.
    removeDc(out);

    if (r.loop > 0) {
        // The part past the loop's end fades out over its start as the start fades in.
        const auto length = static_cast<std::size_t>(r.loop * SampleRate);
        const std::size_t fade = out.size() - length;
        for (std::size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / fade * (std::numbers::pi_v<float> / 2);
            // At i = 0 this is the sample that followed the loop's last one, so the jump back is
            // continuous. The squares of the weights add up to 1, which holds the loudness of
            // unrelated noise steady.
            out[i] = out[i] * std::sin(w) + out[length + i] * std::cos(w);
        }
        out.resize(length);
    }

    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // Scaling comes last so that the filter and the fold cannot shift the peak; layer levels
    // therefore count only relative to each other. A silent buffer is left as it is, which avoids
    // a division by zero.
    if (peak > 0)
        for (float& s : out) s *= r.peak / peak;
    return out;
}

const Recipe* findRecipe(std::string_view name) {
    for (const Recipe& r : recipes())
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace ew::synth
