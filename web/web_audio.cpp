/*
 * Plays the game's sounds through numbered buffers on the page. Opening the page's audio comes
 * first, then load renders the bank, hands over each buffer and records the effects' numbers by
 * name, which play looks up.
 */
#include "web/web_audio.h"

#include <emscripten.h>

#include "platform/mixer.h"
#include "platform/synth.h"

EM_JS(int, ew_audio_open, (int sampleRate), { return ewAudio.open(sampleRate) ? 1 : 0; });
// HEAPF32 counts floats while the pointer counts bytes, hence the shift: address 4096 with 100
// samples gives 1024 to 1124. The subarray is a view of memory that load's bank frees on return.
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
    const SoundBank bank = SoundBank::render();
    for (std::size_t i = 0; i < bank.effects.size(); ++i) {
        const auto& e = bank.effects[i];
        index_.emplace(std::string(e.name), static_cast<int>(i));
        ew_audio_define(static_cast<int>(i), e.samples.data(), static_cast<int>(e.samples.size()), 0);
    }
    // The ambience's buffer stands after the effects'.
    ew_audio_define(static_cast<int>(bank.effects.size()), bank.ambience.data(), static_cast<int>(bank.ambience.size()),
                    1);
}

void WebAudioOutput::play(std::string_view event, double gain, double pitch) {
    auto it = index_.find(std::string(event));
    // An unknown name is ignored.
    if (it != index_.end()) ew_audio_play(it->second, gain, pitch);
}

void WebAudioOutput::setAmbience(double gain) { ew_audio_ambience(gain); }

void WebAudioOutput::setPaused(bool paused) { ew_audio_paused(paused ? 1 : 0); }

}  // namespace ew::web
