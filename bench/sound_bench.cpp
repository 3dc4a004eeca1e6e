// Mixing one buffer of the audio thread (512 samples, about 11 ms) while a
// finger sharpens fast: a stroke over a greatsword's eight edges every sixth
// of a second keeps about eight rasps, the rings of the edges that fill and
// the grade's glow sounding over the ambience. The counter `realtime_pct` is
// the buffer's mixing time in per cent of the time it lasts when played.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/mixer.h"
#include "platform/sound_events.h"
#include "platform/synth.h"

namespace {

constexpr int Buffer = 512;

const ew::SoundBank& bank() {
    static const ew::SoundBank b = ew::SoundBank::render();
    return b;
}

void keepPlaying(ew::Mixer& m, int voices) {
    const int rasp = bank().find(ew::sfx::Sharpen), ring = bank().find(ew::sfx::ZoneFull),
              glow = bank().find(ew::sfx::GradeReady);
    for (int i = 0; m.voicesPlaying() + i < voices; ++i) {
        const int which = i % 2 == 0 ? rasp : i % 7 == 0 ? glow : ring;
        m.play(which, 0.8f, 1.0f + 0.025f * static_cast<float>(i % 8));
    }
}

void BM_MixOneBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    ew::Mixer m(bank());
    m.setAmbience(0.3f);
    std::vector<float> out(Buffer);
    m.mix(out);
    for (auto _ : state) {
        state.PauseTiming();
        keepPlaying(m, voices);
        m.mix(std::span<float>(out).first(1));  // the plays take their voices
        state.ResumeTiming();
        m.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    const double bufferSeconds = static_cast<double>(Buffer) / ew::synth::SampleRate;
    state.counters["realtime_pct"] = benchmark::Counter(
        bufferSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["voices"] = m.voicesPlaying();
}
// 18: fast sharpening as above; 32: every voice the mixer has.
BENCHMARK(BM_MixOneBuffer)->Arg(18)->Arg(ew::Mixer::MaxVoices);

void BM_RenderEverySound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ew::SoundBank::render());
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
