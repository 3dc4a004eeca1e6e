// The desktop program: the window shell, or the automation driver headless.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/http_client.h"
#include "app/png_export.h"
#include "app/sdl_audio.h"
#include "app/sdl_clipboard.h"
#include "app/sdl_system_ui.h"
#include "app/shell.h"
#include "core/save_offer.h"
#include "core/session.h"
#include "platform/folder_lock.h"
#include "platform/launch_options.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// An empty path means no folder was found, either because SDL would not start or because it gave
// no preference path. main() tests for that and prints SDL's own reason.
std::filesystem::path defaultDataDir() {
    // The preference path needs SDL, not a window.
    if (SDL_Init(0) != 0) return {};
    char* base = SDL_GetPrefPath("Edgewright", "Edgewright");
    // The path copies the text, so SDL's buffer can be freed straight after. A null result becomes
    // an empty path.
    std::filesystem::path dir = base ? base : "";
    SDL_free(base);
    return dir;
}

// The window's way of asking what to do in place of a save it cannot load.
ew::SaveOffer::Answer askInABox(ew::SaveOffer& offer) {
    const std::string text = offer.question();
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Quit"},
        {0, 2, "New game"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Load the copy"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, "Edgewright", text.c_str(), 3, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        std::fprintf(stderr, "edgewright: the question could not be shown (%s); the game does not start\n",
                     SDL_GetError());
        return ew::SaveOffer::Answer::Quit;
    }
    if (chosen == 0) return ew::SaveOffer::Answer::Quit;
    if (const auto why = chosen == 1 ? offer.loadTheCopy() : offer.startNewGame()) {
        std::fprintf(stderr, "edgewright: %s\n", why->c_str());
        return ew::SaveOffer::Answer::Quit;
    }
    return chosen == 1 ? ew::SaveOffer::Answer::LoadTheCopy : ew::SaveOffer::Answer::NewGame;
}

}  // namespace

int main(int argc, char** argv) {
    // A limit on file sizes (ulimit -f) must fail the write, as a full disk
    // does, not end the game with the player's progress in memory.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef __GLIBC__
    // Kept pictures, layers and their read-backs come and go at a canvas's
    // size; once one is freed the C library would take the next from its heap
    // instead of mapping it, and a tour of the screens would leave that heap
    // the size of every picture it ever held. A fixed threshold gives them back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
    platformOptions.server = options.server;
    platformOptions.makeTransport = [](const std::string& server) -> std::unique_ptr<ew::HttpTransport> {
        return std::make_unique<ew::app::ThreadedHttpTransport>(server);
    };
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

    // Two copies on one folder would each write over the other's save.
    const ew::FolderLock lock(platformOptions.dataDir);
    if (lock.state() == ew::FolderLock::State::HeldByAnother) {
        std::fprintf(stderr, "edgewright: the game is already open on %s; this copy quits\n",
                     platformOptions.dataDir.string().c_str());
        if (!options.drive)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Edgewright", "Edgewright is already open.", nullptr);
        return 1;
    }
    if (lock.state() == ew::FolderLock::State::Unavailable)
        std::fprintf(stderr, "edgewright: the data folder cannot be locked (%s); do not open the game twice on it\n",
                     lock.why().c_str());

    ew::SaveOffer offer(platformOptions.dataDir);
    if (!offer.settle(options.drive ? ew::askThroughTheDriver(std::cin, std::cout) : askInABox)) return 1;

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
    session.platform.setClipboard(std::make_unique<ew::app::SdlClipboard>());
    auto audio = ew::app::makeAudioOutput();
    ew::app::ShellOptions shell;
    shell.afterFirstPicture = [device = audio.get()] { device->openDevice(); };
    shell.previews = [platformOptions](const std::string& screen) { return ew::previewTaps(platformOptions, screen); };
    session.platform.setSoundOutput(std::move(audio));
    const int status = ew::app::runShell(session.runtime, session.platform, shell);
    session.quit();
    return status;
}
