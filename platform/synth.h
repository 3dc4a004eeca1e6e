#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A small synthesiser: each sound is a recipe of layers (tones and noises
// with envelopes and filters), rendered once at start-up into samples.
namespace ew::synth {

inline constexpr int SampleRate = 48000;

enum class Source : std::uint8_t {
    Sine,
    Triangle,
    Noise,    // white noise
    Crackle,  // sparse random clicks, `density` a second
};

enum class Filter : std::uint8_t { None, LowPass, HighPass, BandPass };

// One voice of a recipe. Times in seconds, frequencies in hertz.
struct Layer {
    Source source = Source::Sine;
    float at = 0;       // start within the sound
    float freq = 440;   // a tone's pitch
    float glide = 1;    // pitch multiplier reached at the layer's end
    float level = 1;
    float attack = 0.004f;  // rise from silence; shorter clicks
    float hold = 0;         // at full level after the attack
    float decay = 0.3f;     // fall by 60 dB after the hold
    Filter filter = Filter::None;
    float cutoff = 1000;
    float cutoffEnd = 0;  // the cutoff reached at the layer's end; 0 keeps it
    float q = 0.707f;
    float tremolo = 0;  // depth of a slow swell in level, 0..1
    float tremoloRate = 0;
    float vibrato = 0;  // depth of a wobble in pitch, as a ratio
    float vibratoRate = 0;
    float density = 0;  // crackles a second
    // Copies of the layer, `every` apart, each `step` times as loud and
    // `pitchStep` times as high as the one before; `jitter` moves each start
    // by up to that much, from the recipe's seed (the same draw for every
    // layer, so layers that make one coin start together).
    int repeat = 1;
    float every = 0;
    float step = 1;
    float pitchStep = 1;
    float jitter = 0;
    float spread = 0;  // each copy's pitch off by up to this ratio, from the seed
};

struct Recipe {
    const char* name;
    float peak;  // the rendered sound's peak level, below 1
    std::vector<Layer> layers;
    std::uint32_t seed = 1;
    // A loop: rendered to exactly this length, its end crossfaded into its
    // start so it repeats without a seam; 0 for a one-shot.
    float loop = 0;
};

// Every sound of the game, effects and the ambience.
std::span<const Recipe> recipes();
const Recipe* findRecipe(std::string_view name);

// The samples of a recipe, mono at SampleRate, peaking at its `peak`.
std::vector<float> render(const Recipe& recipe);

// The seconds a layer lasts (attack, hold and decay; the last copy's end).
float layerEnd(const Layer& layer);

}  // namespace ew::synth
