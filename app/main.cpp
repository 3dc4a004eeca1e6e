// The desktop program: the window shell, or the automation driver headless.
#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/png_export.h"
#include "app/sdl_audio.h"
#include "app/sdl_system_ui.h"
#include "app/shell.h"
#include "core/session.h"
#include "platform/launch_options.h"

namespace {

std::filesystem::path defaultDataDir() {
    // The preference path needs SDL, not a window.
    if (SDL_Init(0) != 0) return {};
    char* base = SDL_GetPrefPath("Edgewright", "Edgewright");
    std::filesystem::path dir = base ? base : "";
    SDL_free(base);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = ew::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* err = std::get_if<ew::LaunchError>(&parsed)) {
        std::fprintf(stderr, "edgewright: %s\n%s", err->message.c_str(), ew::launchUsage().c_str());
        return 2;
    }
    const auto& options = std::get<ew::LaunchOptions>(parsed);
    if (options.help) {
        std::fputs(ew::launchUsage().c_str(), stdout);
        return 0;
    }

    ew::PlatformOptions platformOptions;
    platformOptions.kind = options.platform;
    platformOptions.clock = options.clock;
    platformOptions.seed = options.seed;
    platformOptions.dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    if (platformOptions.dataDir.empty()) {
        std::fprintf(stderr, "edgewright: no folder for the saved game (%s); give one with --data-dir\n",
                     SDL_GetError());
        return 1;
    }
    if (auto problem = ew::prepareDataDir(platformOptions.dataDir)) {
        std::fprintf(stderr, "edgewright: cannot keep the saved game in %s: %s\n",
                     platformOptions.dataDir.string().c_str(), problem->c_str());
        return 1;
    }

    ew::Session session(platformOptions);
    if (options.drive) {
        session.driver.setScreenshot([&session](const ew::DrawList& list, const std::string& file, std::string& why) {
            return ew::app::renderToPng(list, session.runtime.sprites(), file, &why);
        });
        if (!options.headless) std::fprintf(stderr, "edgewright: --drive runs without a window\n");
        const int status = session.driver.run(std::cin, std::cout);
        session.quit();
        return status;
    }
    session.platform.setSystemUi(std::make_unique<ew::app::SdlSystemUi>());
    auto audio = ew::app::openAudioDevice();
    session.platform.setSoundOutput(audio ? std::move(audio) : std::make_unique<ew::NullSoundOutput>());
    const int status = ew::app::runShell(session.runtime, session.platform, ew::app::ShellOptions{});
    session.quit();
    return status;
}
