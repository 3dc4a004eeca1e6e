/*
 * Passes the game's sounds to the page's ewAudio object, which does the playing. Events arrive by
 * name and leave as recipe numbers, looked up in a table built once in the constructor.
 */
#include "web/web_audio.h"

#include <emscripten.h>

#include "platform/synth.h"

EM_JS(int, ew_audio_open, (int sampleRate), { return ewAudio.open(sampleRate) ? 1 : 0; });
EM_JS(void, ew_audio_play, (int index, double gain, double pitch), { ewAudio.play(index, gain, pitch); });
EM_JS(void, ew_audio_ambience, (double gain), { ewAudio.setAmbience(gain); });
EM_JS(void, ew_audio_paused, (int paused), { ewAudio.setPaused(paused !== 0); });

namespace ew::web {

std::unique_ptr<WebAudioOutput> WebAudioOutput::open() {
    // Only this path opens the page's audio; the constructor just fills the table.
    if (!ew_audio_open(synth::SampleRate)) return nullptr;
    return std::make_unique<WebAudioOutput>();
}

WebAudioOutput::WebAudioOutput() {
    // The page's buffers are numbered as the recipes are (web/sound_worker.cpp).
    const auto recipes = synth::recipes();
    // With a repeated name, emplace keeps the first recipe's number.
    for (std::size_t i = 0; i < recipes.size(); ++i) index_.emplace(recipes[i].name, static_cast<int>(i));
}

void WebAudioOutput::play(std::string_view event, double gain, double pitch) {
    auto it = index_.find(std::string(event));
    // An event without a recipe is ignored, with no error to the caller.
    if (it != index_.end()) ew_audio_play(it->second, gain, pitch);
}

void WebAudioOutput::setAmbience(double gain) { ew_audio_ambience(gain); }

void WebAudioOutput::setPaused(bool paused) { ew_audio_paused(paused ? 1 : 0); }

}  // namespace ew::web
