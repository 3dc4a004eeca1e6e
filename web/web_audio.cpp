#include "web/web_audio.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/synth.h"

EM_JS(int, ew_audio_open, (int sampleRate), { return ewAudio.open(sampleRate) ? 1 : 0; });
EM_JS(void, ew_audio_define, (int index, const float* samples, int count, int loop), {
    ewAudio.define(index, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), loop !== 0);
});
EM_JS(void, ew_audio_play, (int index, double gain, double pitch), { ewAudio.play(index, gain, pitch); });
EM_JS(void, ew_audio_ambience, (double gain), { ewAudio.setAmbience(gain); });
EM_JS(void, ew_audio_paused, (int paused), { ewAudio.setPaused(paused !== 0); });

namespace ew::web {

std::unique_ptr<WebAudioOutput> WebAudioOutput::open() {
    if (!ew_audio_open(synth::SampleRate)) return nullptr;
    return std::make_unique<WebAudioOutput>();
}

void WebAudioOutput::load() {
    if (loaded_) return;
    loaded_ = true;
    // The page's audio takes floats: each sound straight from the synthesiser,
    // handed over and let go before the next is made.
    int effects = 0;
    for (const synth::Recipe& r : synth::recipes())
        if (r.loop <= 0) {
            const std::vector<float> samples = synth::render(r);
            index_.emplace(std::string(r.name), effects);
            ew_audio_define(effects++, samples.data(), static_cast<int>(samples.size()), 0);
        }
    // The ambience's buffer stands after the effects'.
    for (const synth::Recipe& r : synth::recipes())
        if (r.loop > 0) {
            const std::vector<float> samples = synth::render(r);
            ew_audio_define(effects, samples.data(), static_cast<int>(samples.size()), 1);
        }
}

void WebAudioOutput::play(std::string_view event, double gain, double pitch) {
    auto it = index_.find(std::string(event));
    if (it != index_.end()) ew_audio_play(it->second, gain, pitch);
}

void WebAudioOutput::setAmbience(double gain) { ew_audio_ambience(gain); }

void WebAudioOutput::setPaused(bool paused) { ew_audio_paused(paused ? 1 : 0); }

}  // namespace ew::web
