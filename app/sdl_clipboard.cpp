/*
 * Hands text to and from SDL's clipboard, answering each request before the call returns.
 */
#include "app/sdl_clipboard.h"

#include <SDL.h>

namespace ew::app {

void SdlClipboard::put(const std::string& text) {
    answerPut(SDL_SetClipboardText(text.c_str()) == 0 ? Put::Copied : Put::Refused);
}

void SdlClipboard::get() {
    if (!SDL_HasClipboardText()) return answerText(std::nullopt);
    char* text = SDL_GetClipboardText();
    std::optional<std::string> got;
    // Empty text counts as none, so got stays unset.
    if (text && *text) got = std::string(text);
    SDL_free(text);
    answerText(std::move(got));
}

}  // namespace ew::app
