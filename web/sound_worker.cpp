// The game's sounds rendered in a worker of the page (web/audio.js), away
// from the frames: a module of the synthesiser alone, with nothing to import.
// Recipe i here is recipe i of the game's own build, which plays it by name.
#include <emscripten.h>

#include <vector>

#include "platform/synth.h"

namespace {
std::vector<float> last;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int ew_sound_count() { return static_cast<int>(ew::synth::recipes().size()); }

EMSCRIPTEN_KEEPALIVE int ew_sound_loops(int i) { return ew::synth::recipes()[static_cast<std::size_t>(i)].loop > 0; }

// Recipe i's samples, valid until the next call; ew_sound_length() of them.
EMSCRIPTEN_KEEPALIVE const float* ew_sound_render(int i) {
    last = ew::synth::render(ew::synth::recipes()[static_cast<std::size_t>(i)]);
    return last.data();
}

EMSCRIPTEN_KEEPALIVE int ew_sound_length() { return static_cast<int>(last.size()); }
}
