// The game's sounds, one recipe each: what they are made of, in one table.
// Fields of a layer go in the order of synth::Layer.
#include "platform/sound_events.h"
#include "platform/synth.h"

namespace ew::synth {

namespace {

using enum Source;
using enum Filter;

// The modes of a struck bar: metal rings at these ratios, not at harmonics.
constexpr float Bar2 = 2.756f, Bar3 = 5.404f, Bar4 = 8.933f;

const std::vector<Recipe> table{
    // Hammer on hot iron over the anvil: a thud, the blow, the anvil's ring.
    {sfx::Strike, 0.6f, {
        {.source = Sine, .freq = 110, .glide = 0.7f, .level = 0.6f, .attack = 0.001f, .decay = 0.12f},
        {.source = Noise, .level = 0.7f, .attack = 0.0005f, .decay = 0.04f, .filter = BandPass, .cutoff = 2500, .q = 0.8f},
        {.source = Sine, .freq = 620, .level = 0.5f, .decay = 1.1f},
        {.source = Sine, .freq = 626, .level = 0.2f, .decay = 0.9f},
        {.source = Sine, .freq = 620 * Bar2, .level = 0.3f, .decay = 0.7f},
        {.source = Sine, .freq = 620 * Bar3, .level = 0.14f, .decay = 0.4f},
        {.source = Sine, .freq = 620 * Bar4, .level = 0.06f, .decay = 0.2f},
    }, 11},
    // The stone along the edge: grainy noise rising in pitch, a faint sing of steel.
    {sfx::Sharpen, 0.36f, {
        {.source = Noise, .level = 1, .attack = 0.01f, .hold = 0.035f, .decay = 0.11f, .filter = BandPass,
         .cutoff = 1900, .cutoffEnd = 3000, .q = 1.5f, .tremolo = 0.45f, .tremoloRate = 55},
        {.source = Noise, .level = 0.1f, .attack = 0.005f, .decay = 0.06f, .filter = BandPass, .cutoff = 6000, .q = 1},
        {.source = Sine, .freq = 2900, .glide = 1.03f, .level = 0.12f, .attack = 0.003f, .decay = 0.15f},
    }, 12},
    // An edge at its cap: a small bright ting.
    {sfx::ZoneFull, 0.4f, {
        {.source = Sine, .freq = 1568, .level = 0.5f, .decay = 0.6f},
        {.source = Sine, .freq = 2352, .level = 0.2f, .decay = 0.45f},
        {.source = Sine, .freq = 1568 * Bar2, .level = 0.12f, .decay = 0.25f},
        {.source = Noise, .level = 0.15f, .decay = 0.012f, .filter = BandPass, .cutoff = 5000},
    }, 13},
    // The grade badge lighting up: a soft chord that swells and shimmers.
    {sfx::GradeReady, 0.35f, {
        {.source = Sine, .freq = 784, .level = 0.4f, .attack = 0.08f, .hold = 0.1f, .decay = 0.9f, .tremolo = 0.3f, .tremoloRate = 7},
        {.source = Sine, .freq = 1175, .level = 0.3f, .attack = 0.1f, .hold = 0.1f, .decay = 0.8f, .tremolo = 0.3f, .tremoloRate = 6},
        {.source = Sine, .at = 0.05f, .freq = 1568, .level = 0.22f, .attack = 0.1f, .hold = 0.05f, .decay = 0.7f},
        {.source = Noise, .level = 0.06f, .attack = 0.15f, .decay = 0.6f, .filter = BandPass, .cutoff = 8000, .q = 0.7f},
    }, 14},
    // The raise: four bells climbing, then a breath of air.
    {sfx::GradeRaise, 0.55f, {
        {.source = Sine, .freq = 523.3f, .level = 0.35f, .decay = 0.6f},
        {.source = Sine, .at = 0.07f, .freq = 659.3f, .level = 0.35f, .decay = 0.6f},
        {.source = Sine, .at = 0.14f, .freq = 784, .level = 0.35f, .decay = 0.65f},
        {.source = Sine, .at = 0.21f, .freq = 1046.5f, .level = 0.4f, .decay = 0.8f},
        {.source = Sine, .at = 0.21f, .freq = 2093, .level = 0.1f, .decay = 0.4f},
        {.source = Sine, .at = 0.21f, .freq = 1046.5f * Bar2, .level = 0.05f, .decay = 0.25f},
        {.source = Noise, .at = 0.2f, .level = 0.05f, .attack = 0.05f, .decay = 0.5f, .filter = BandPass, .cutoff = 8000, .q = 0.7f},
    }, 15},
    // A word of caution: two soft notes falling.
    {sfx::KnifeWarning, 0.4f, {
        {.source = Triangle, .freq = 659.3f, .level = 0.4f, .attack = 0.01f, .decay = 0.35f, .filter = LowPass, .cutoff = 2000},
        {.source = Triangle, .at = 0.16f, .freq = 523.3f, .level = 0.4f, .attack = 0.01f, .decay = 0.45f, .filter = LowPass, .cutoff = 2000},
    }, 16},
    // A box or a page laid down: a soft papery thump.
    {sfx::BoxOpen, 0.3f, {
        {.source = Noise, .level = 0.6f, .attack = 0.002f, .decay = 0.06f, .filter = LowPass, .cutoff = 1200},
        {.source = Sine, .freq = 330, .glide = 1.4f, .level = 0.4f, .attack = 0.003f, .decay = 0.09f},
    }, 17},
    // A button going down: a short tick.
    {sfx::Button, 0.22f, {
        {.source = Noise, .level = 0.6f, .attack = 0.0005f, .decay = 0.015f, .filter = BandPass, .cutoff = 3000, .q = 2},
        {.source = Sine, .freq = 1400, .glide = 0.8f, .level = 0.3f, .attack = 0.001f, .decay = 0.03f},
    }, 18},
    // Coins into the purse: a soft bag sound and six clinks.
    {sfx::Sale, 0.5f, {
        {.source = Noise, .level = 0.3f, .attack = 0.003f, .decay = 0.08f, .filter = LowPass, .cutoff = 800},
        {.source = Sine, .freq = 3200, .level = 0.3f, .decay = 0.16f, .repeat = 6, .every = 0.06f, .step = 0.9f, .jitter = 0.03f, .spread = 0.08f},
        {.source = Sine, .freq = 3200 * 1.6f, .level = 0.12f, .decay = 0.08f, .repeat = 6, .every = 0.06f, .step = 0.9f, .jitter = 0.03f, .spread = 0.08f},
        {.source = Noise, .level = 0.08f, .decay = 0.01f, .filter = BandPass, .cutoff = 6000, .q = 1.5f, .repeat = 6, .every = 0.06f, .step = 0.9f, .jitter = 0.03f},
    }, 19},
    // An unlock: bells rising over a held chord.
    {sfx::Unlock, 0.55f, {
        {.source = Triangle, .freq = 523.3f, .level = 0.15f, .attack = 0.05f, .hold = 0.3f, .decay = 0.8f, .filter = LowPass, .cutoff = 2500},
        {.source = Triangle, .freq = 784, .level = 0.12f, .attack = 0.05f, .hold = 0.3f, .decay = 0.8f, .filter = LowPass, .cutoff = 2500},
        {.source = Sine, .freq = 523.3f, .level = 0.3f, .decay = 1.0f},
        {.source = Sine, .at = 0.09f, .freq = 784, .level = 0.3f, .decay = 1.0f},
        {.source = Sine, .at = 0.18f, .freq = 1046.5f, .level = 0.3f, .decay = 1.0f},
        {.source = Sine, .at = 0.27f, .freq = 1318.5f, .level = 0.32f, .decay = 1.1f},
        {.source = Noise, .at = 0.25f, .level = 0.05f, .attack = 0.1f, .decay = 0.6f, .filter = BandPass, .cutoff = 8000, .q = 0.7f},
    }, 20},
    // Paid at the counter: two coins and goods set down.
    {sfx::ShopBuy, 0.4f, {
        {.source = Sine, .freq = 2800, .level = 0.3f, .decay = 0.14f, .repeat = 2, .every = 0.07f, .step = 0.85f, .spread = 0.05f},
        {.source = Sine, .freq = 2800 * 1.6f, .level = 0.1f, .decay = 0.07f, .repeat = 2, .every = 0.07f, .step = 0.85f, .spread = 0.05f},
        {.source = Noise, .at = 0.16f, .level = 0.5f, .attack = 0.002f, .decay = 0.07f, .filter = LowPass, .cutoff = 600},
    }, 21},
    // The pick on rock: a hard crack, a thud, a ping of the pick.
    {sfx::RockHit, 0.5f, {
        {.source = Noise, .level = 0.8f, .attack = 0.0005f, .decay = 0.06f, .filter = BandPass, .cutoff = 1800, .q = 1},
        {.source = Noise, .level = 0.5f, .attack = 0.001f, .decay = 0.09f, .filter = LowPass, .cutoff = 400},
        {.source = Sine, .freq = 2600, .glide = 0.9f, .level = 0.2f, .attack = 0.001f, .decay = 0.05f},
    }, 22},
    // A rock giving way: a falling rumble and scattering stones.
    {sfx::RockBreak, 0.6f, {
        {.source = Noise, .level = 0.8f, .attack = 0.003f, .hold = 0.05f, .decay = 0.45f, .filter = LowPass, .cutoff = 900, .cutoffEnd = 300},
        {.source = Crackle, .level = 0.7f, .attack = 0.01f, .hold = 0.15f, .decay = 0.35f, .filter = BandPass, .cutoff = 2500, .q = 0.7f, .density = 120},
        {.source = Sine, .freq = 90, .glide = 0.6f, .level = 0.5f, .attack = 0.002f, .decay = 0.2f},
    }, 23},
    // Ore found: a warm two-step ding.
    {sfx::OreFound, 0.4f, {
        {.source = Sine, .freq = 880, .level = 0.4f, .decay = 0.35f},
        {.source = Sine, .at = 0.06f, .freq = 1320, .level = 0.35f, .decay = 0.4f},
    }, 24},
    // A gem: quick sparkling steps upwards.
    {sfx::GemFound, 0.45f, {
        {.source = Sine, .freq = 2093, .level = 0.3f, .decay = 0.35f, .repeat = 5, .every = 0.05f, .step = 0.9f, .pitchStep = 1.122f},
        {.source = Noise, .level = 0.05f, .attack = 0.02f, .decay = 0.4f, .filter = BandPass, .cutoff = 9000, .q = 0.7f},
    }, 25},
    // The bellows: a rising breath of air and the fire roaring up.
    {sfx::Bellows, 0.5f, {
        {.source = Noise, .level = 0.8f, .attack = 0.25f, .hold = 0.15f, .decay = 0.45f, .filter = BandPass, .cutoff = 350, .cutoffEnd = 900, .q = 0.9f},
        {.source = Noise, .level = 0.6f, .attack = 0.2f, .hold = 0.3f, .decay = 0.5f, .filter = LowPass, .cutoff = 250},
        {.source = Crackle, .level = 0.3f, .attack = 0.2f, .hold = 0.3f, .decay = 0.4f, .filter = BandPass, .cutoff = 3000, .density = 25},
    }, 26},
    // The bars are ready: a ding-dong bell.
    {sfx::SmeltDone, 0.5f, {
        {.source = Sine, .freq = 784, .level = 0.4f, .decay = 1.0f},
        {.source = Sine, .freq = 1568, .level = 0.08f, .decay = 0.5f},
        {.source = Sine, .at = 0.35f, .freq = 622.3f, .level = 0.4f, .decay = 1.1f},
        {.source = Sine, .at = 0.35f, .freq = 1244.5f, .level = 0.08f, .decay = 0.5f},
    }, 27},
    // Bars taken out: two clanks of metal on metal.
    {sfx::SmeltCollect, 0.45f, {
        {.source = Sine, .freq = 1100, .level = 0.4f, .decay = 0.3f, .repeat = 2, .every = 0.11f, .pitchStep = 0.9f},
        {.source = Sine, .freq = 1100 * Bar2, .level = 0.15f, .decay = 0.15f, .repeat = 2, .every = 0.11f, .pitchStep = 0.9f},
        {.source = Noise, .level = 0.3f, .decay = 0.02f, .filter = BandPass, .cutoff = 2000, .repeat = 2, .every = 0.11f},
    }, 28},
    // The daily bonus: a rising sweep that lands on a chime.
    {sfx::DailyBonus, 0.5f, {
        {.source = Sine, .freq = 600, .glide = 3, .level = 0.25f, .attack = 0.05f, .hold = 0.1f, .decay = 0.3f, .vibrato = 0.01f, .vibratoRate = 6},
        {.source = Sine, .at = 0.3f, .freq = 1760, .level = 0.35f, .decay = 0.7f},
        {.source = Sine, .at = 0.3f, .freq = 2637, .level = 0.2f, .decay = 0.5f},
        {.source = Noise, .at = 0.05f, .level = 0.06f, .attack = 0.1f, .decay = 0.5f, .filter = BandPass, .cutoff = 8000, .q = 0.7f},
    }, 29},
    // The apprentice's greeting: a cheerful two-note whistle.
    {sfx::ApprenticeHello, 0.35f, {
        {.source = Sine, .freq = 1250, .glide = 1.25f, .level = 0.5f, .attack = 0.03f, .hold = 0.08f, .decay = 0.12f, .vibrato = 0.012f, .vibratoRate = 5.5f},
        {.source = Sine, .at = 0.25f, .freq = 1400, .glide = 0.85f, .level = 0.5f, .attack = 0.03f, .hold = 0.1f, .decay = 0.18f, .vibrato = 0.015f, .vibratoRate = 5.5f},
        {.source = Noise, .level = 0.04f, .attack = 0.03f, .hold = 0.4f, .decay = 0.15f, .filter = BandPass, .cutoff = 1400, .q = 3},
    }, 30},
    // The forge at rest: the fire's roar and crackle, the town beyond the
    // door (a murmur, another smith far off, a bird now and then).
    {sfx::Ambience, 0.5f, {
        {.source = Noise, .level = 0.55f, .attack = 0.001f, .hold = 14, .decay = 0.01f, .filter = LowPass, .cutoff = 300, .tremolo = 0.35f, .tremoloRate = 0.4f},
        {.source = Noise, .level = 0.12f, .attack = 0.001f, .hold = 14, .decay = 0.01f, .filter = BandPass, .cutoff = 700, .q = 1.5f, .tremolo = 0.6f, .tremoloRate = 1.3f},
        {.source = Crackle, .level = 0.5f, .attack = 0.001f, .hold = 14, .decay = 0.01f, .filter = BandPass, .cutoff = 2200, .q = 0.8f, .density = 5},
        {.source = Crackle, .level = 0.4f, .attack = 0.001f, .hold = 14, .decay = 0.01f, .filter = LowPass, .cutoff = 1200, .density = 2},
        {.source = Noise, .level = 0.07f, .attack = 0.001f, .hold = 14, .decay = 0.01f, .filter = BandPass, .cutoff = 500, .q = 2, .tremolo = 0.5f, .tremoloRate = 0.23f},
        {.source = Sine, .at = 2, .freq = 1400, .level = 0.04f, .decay = 0.5f, .repeat = 3, .every = 3.7f, .jitter = 0.4f},
        {.source = Sine, .at = 2, .freq = 1400 * Bar2, .level = 0.015f, .decay = 0.25f, .repeat = 3, .every = 3.7f, .jitter = 0.4f},
        {.source = Sine, .at = 1.3f, .freq = 3400, .glide = 1.25f, .level = 0.03f, .attack = 0.01f, .decay = 0.09f,
         .vibrato = 0.02f, .vibratoRate = 30, .repeat = 4, .every = 2.9f, .jitter = 0.8f},
        {.source = Sine, .at = 1.42f, .freq = 3700, .glide = 1.2f, .level = 0.025f, .attack = 0.01f, .decay = 0.08f,
         .vibrato = 0.02f, .vibratoRate = 30, .repeat = 4, .every = 2.9f, .jitter = 0.8f},
    }, 31, 12},
};

}  // namespace

std::span<const Recipe> recipes() { return table; }

}  // namespace ew::synth
