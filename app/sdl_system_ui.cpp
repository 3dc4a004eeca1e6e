#include "app/sdl_system_ui.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ew::app {

bool SdlSystemUi::windowed() const {
    if (headless_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
}

bool SdlSystemUi::isWebAddress(const std::string& url) {
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    // Spaces and control characters have no place in an address and could be
    // read as more than one argument by whatever opens it.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return scheme && clean && url.size() > lower.find("//") + 2;
}

void SdlSystemUi::openWebPage(const std::string& url) {
    if (!isWebAddress(url)) {
        std::fprintf(stderr, "web page: not a web address, not opened: %s\n", url.c_str());
        return;
    }
    if (!windowed()) {
        std::fprintf(stderr, "web page: %s\n", url.c_str());
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "web page: cannot open %s: %s\n", url.c_str(), SDL_GetError());
}

void SdlSystemUi::alert(const std::string& text) {
    if (windowed() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Edgewright", text.c_str(), SDL_GetKeyboardFocus()) == 0)
        return;
    std::fprintf(stderr, "alert: %s\n", text.c_str());
}

}  // namespace ew::app
