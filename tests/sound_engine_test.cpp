// The synthesiser and the mixer, without a device: what every recipe makes,
// and what reaches the speaker from a buffer of the audio thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/sound_events.h"
#include "platform/synth.h"

namespace ew {
namespace {

using synth::SampleRate;

float peakOf(std::span<const float> s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

double seconds(const std::vector<float>& s) { return static_cast<double>(s.size()) / SampleRate; }

const SoundBank& bank() {
    static const SoundBank b = SoundBank::render();
    return b;
}

std::vector<float> mixed(Mixer& m, std::size_t frames) {
    std::vector<float> out(frames);
    m.mix(out);
    return out;
}

TEST(SoundRecipes, EveryEventTheGamePlaysHasOneRecipe) {
    const char* events[] = {sfx::Strike,    sfx::Sharpen,   sfx::ZoneFull,  sfx::GradeReady,   sfx::GradeRaise,
                            sfx::KnifeWarning, sfx::BoxOpen, sfx::Button,    sfx::Sale,         sfx::Unlock,
                            sfx::ShopBuy,   sfx::RockHit,   sfx::RockBreak, sfx::OreFound,     sfx::GemFound,
                            sfx::Bellows,   sfx::SmeltDone, sfx::SmeltCollect, sfx::DailyBonus, sfx::ApprenticeHello,
                            sfx::Ambience};
    std::set<std::string> names;
    for (const synth::Recipe& r : synth::recipes()) EXPECT_TRUE(names.insert(r.name).second) << "twice: " << r.name;
    for (const char* e : events) EXPECT_TRUE(names.count(e)) << "no recipe for " << e;
    EXPECT_EQ(names.size(), std::size(events)) << "a recipe nothing plays";
}

// Short enough not to pile up, loud enough to hear, never at the rails.
TEST(SoundRecipes, EachEffectIsShortAudibleAndPeaksWhereItsRecipeSays) {
    for (const synth::Recipe& r : synth::recipes()) {
        SCOPED_TRACE(r.name);
        const std::vector<float> s = synth::render(r);
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(peakOf(s), r.peak, 1e-4);
        EXPECT_LE(r.peak, 0.75f);
        if (r.loop > 0) continue;
        EXPECT_LE(seconds(s), 1.6);
        // Silent at both ends: no click as it starts or stops.
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(peakOf(std::span(s).last(48)), 0.01f);
    }
}

TEST(SoundRecipes, RenderingIsTheSameEveryRun) {
    const synth::Recipe* r = synth::findRecipe(sfx::Sale);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(synth::render(*r), synth::render(*r));
}

TEST(SoundRecipes, TheAmbienceLoopsWithoutASeam) {
    const synth::Recipe* r = synth::findRecipe(sfx::Ambience);
    ASSERT_NE(r, nullptr);
    const std::vector<float> s = synth::render(*r);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(r->loop * SampleRate));
    // The step from the last sample to the first is no bigger than the
    // loop's ordinary steps from one sample to the next.
    float steepest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), steepest);
    // Not a thin hiss: the fire is heard throughout, every second of it.
    for (std::size_t second = 0; second + 1 < s.size() / SampleRate; ++second)
        EXPECT_GT(peakOf(std::span(s).subspan(second * SampleRate, SampleRate)), 0.05f) << second;
}

// Kept as 16-bit samples, every sound reaches the speaker as the synthesiser
// made it, scaled by its gain, to within half a step of 16 bits.
TEST(SoundMixer, EverySoundComesOutAsMadeScaledByItsGain) {
    constexpr float Gain = 0.5f, HalfStep = Gain * 0.5f / SoundBank::FullScale + 1e-7f;
    for (const synth::Recipe& r : synth::recipes()) {
        SCOPED_TRACE(r.name);
        const std::vector<float> made = synth::render(r);
        Mixer m(bank());
        std::size_t from = 0;
        if (r.loop > 0) {
            m.setAmbience(Gain);
            from = SampleRate / 10;  // once it has risen to its gain
        } else {
            ASSERT_TRUE(m.play(bank().find(r.name), Gain, 1));
        }
        const std::vector<float> out = mixed(m, std::min<std::size_t>(made.size() - 1, SampleRate / 2));
        // Below the limiter's knee the mix is the sound itself, scaled.
        for (std::size_t i = from; i < out.size(); ++i) ASSERT_NEAR(out[i], Gain * made[i], HalfStep) << i;
    }
}

TEST(SoundMixer, AHigherPitchPlaysFasterAndEnds) {
    const int sharpen = bank().find(sfx::Sharpen);
    const std::size_t length = bank().effects[static_cast<std::size_t>(sharpen)].samples.size();
    struct Case {
        float pitch;
        std::size_t endsWithin;
    };
    for (const Case c : {Case{1.0f, length}, Case{2.0f, length / 2 + 1}}) {
        SCOPED_TRACE(c.pitch);
        Mixer m(bank());
        m.play(sharpen, 1, c.pitch);
        mixed(m, c.endsWithin);
        EXPECT_EQ(m.voicesPlaying(), 0);
        EXPECT_EQ(peakOf(mixed(m, 256)), 0.0f);
    }
}

// Fast sharpening: every hit a new rasp, far more than the voices.
TEST(SoundMixer, ManyLoudSoundsAtOnceNeverClipAndTheVoicesStayBounded) {
    Mixer m(bank());
    const int strike = bank().find(sfx::Strike);
    for (int i = 0; i < 100; ++i) m.play(strike, 1, 1);
    const std::vector<float> out = mixed(m, 2048);
    EXPECT_EQ(m.voicesPlaying(), Mixer::MaxVoices);
    EXPECT_LT(peakOf(out), 1.0f);
    EXPECT_GT(peakOf(out), 0.7f) << "bent towards the rails, not cut down to silence";
}

TEST(SoundMixer, AFullQueueDropsThePlayInsteadOfWaiting) {
    Mixer m(bank());
    const int button = bank().find(sfx::Button);
    std::size_t taken = 0;
    for (std::size_t i = 0; i < Mixer::QueueSize + 10; ++i) taken += m.play(button, 1, 1) ? 1 : 0;
    EXPECT_EQ(taken, Mixer::QueueSize);
    mixed(m, 64);
    EXPECT_TRUE(m.play(button, 1, 1)) << "a buffer later there is room again";
    EXPECT_FALSE(m.play(-1, 1, 1));
    EXPECT_FALSE(m.play(button, 0, 1)) << "a silent play is no play";
}

TEST(SoundMixer, PausedItFadesToSilenceHoldsTheAmbienceAndDropsTheEffects) {
    Mixer m(bank());
    m.setAmbience(0.5f);
    mixed(m, SampleRate / 10);
    m.play(bank().find(sfx::Strike), 1, 1);
    m.setPaused(true);
    const std::vector<float> fading = mixed(m, SampleRate / 50);
    EXPECT_GT(peakOf(std::span(fading).first(48)), 0.0f) << "a fade, not a cut";
    EXPECT_EQ(peakOf(std::span(fading).last(48)), 0.0f);
    EXPECT_EQ(peakOf(mixed(m, 4096)), 0.0f);
    EXPECT_EQ(m.voicesPlaying(), 0);
    m.setPaused(false);
    EXPECT_GT(peakOf(mixed(m, 4096)), 0.0f) << "the ambience goes on";
    EXPECT_EQ(m.voicesPlaying(), 0) << "the strike of before the pause is not heard after it";
}

TEST(SoundMixer, TheAmbienceFollowsItsGainWithoutAStep) {
    Mixer m(bank());
    EXPECT_EQ(peakOf(mixed(m, 4096)), 0.0f) << "silent until asked";
    m.setAmbience(0.5f);
    const std::vector<float> rising = mixed(m, SampleRate / 5);
    // The first millisecond is still close to silence.
    EXPECT_LT(peakOf(std::span(rising).first(48)), 0.02f);
    m.setAmbience(0);
    mixed(m, SampleRate / 10);
    EXPECT_EQ(peakOf(mixed(m, 4096)), 0.0f);
}

}  // namespace
}  // namespace ew
