/*
 * Shows alerts and web pages through SDL when a real window system is up, and writes them to
 * standard error otherwise.
 */
#include "app/sdl_system_ui.h"

#include <SDL.h>

#include <cstdio>

namespace ew::app {

bool SdlSystemUi::windowed() const {
    if (headless_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    // These two drivers run video without a screen, where a message box would reach nobody.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
}

// The ew:: is needed: unqualified, the function would call itself.
bool SdlSystemUi::isWebAddress(const std::string& url) { return ew::isWebAddress(url); }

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
    // A box that fails to show falls through, so its text still gets printed.
    if (windowed() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Edgewright", text.c_str(), SDL_GetKeyboardFocus()) == 0)
        return;
    std::fprintf(stderr, "alert: %s\n", text.c_str());
}

}  // namespace ew::app
