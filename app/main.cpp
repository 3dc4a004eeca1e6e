// The desktop program: the window shell, or the automation driver headless.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/png_export.h"
#include "app/sdl_audio.h"
#include "app/sdl_clipboard.h"
#include "app/sdl_system_ui.h"
#include "app/shell.h"
#include "core/save_summary.h"
#include "core/session.h"
#include "platform/folder_lock.h"
#include "platform/launch_options.h"
#include "platform/save_backups.h"

namespace {

std::filesystem::path defaultDataDir() {
    // The preference path needs SDL, not a window.
    if (SDL_Init(0) != 0) return {};
    char* base = SDL_GetPrefPath("Edgewright", "Edgewright");
    std::filesystem::path dir = base ? base : "";
    SDL_free(base);
    return dir;
}

// A start that would meet a save it cannot read, or a new player where a
// player was (the save and its durable copy gone, empty or damaged): say so,
// and offer the newest copy that loads, or a new game. True when the game may
// start.
bool offerCopy(const std::filesystem::path& dataDir, bool drive) {
    ew::SaveBackups backups(ew::systemFileSystem(), dataDir);
    const auto trouble = backups.trouble();
    if (!trouble) return true;
    const auto copies = backups.loadable();
    std::fprintf(stderr, "edgewright: the saved game cannot be loaded: %s\n", trouble->why.c_str());
    if (copies.empty()) {
        // Nothing to come back to: a new player, unless that would write over a save.
        if (!trouble->unreadable) return true;
        std::fprintf(stderr, "edgewright: no backup of it can be read either; it is left as it is\n");
        return false;
    }
    const ew::SaveBackups::Candidate& newest = copies.front();
    const ew::SaveSummary holds = ew::summariseSave(newest.text);
    const std::string written = ew::datetime::formatIso(static_cast<double>(newest.when) / 1e9 / 86400);
    const std::string offer = newest.label + " (" + newest.path.string() + ")";
    std::fprintf(stderr, "edgewright: the newest copy that loads is %s, written %s: %s\n", offer.c_str(),
                 written.c_str(), ew::describeSave(holds).c_str());
    auto restore = [&]() -> std::optional<std::string> { return backups.restore(newest); };
    auto newGame = [&]() -> std::optional<std::string> { return backups.setAside(); };
    ew::Driver::Recovery answer = ew::Driver::Recovery::Quit;
    if (drive) {
        const nlohmann::json copy{{"backup", offer},        {"label", newest.label},   {"path", newest.path.string()},
                                  {"written", written},     {"renown", holds.renown}, {"gold", holds.gold},
                                  {"unlocks", holds.unlocks}};
        answer = ew::Driver::answerRecovery(std::cin, std::cout, trouble->why, copy, restore, newGame);
    } else {
        const std::string date = written.substr(0, 10) + " " + written.substr(11, 5) + " UTC";
        const std::string text = "The saved game cannot be loaded: " + trouble->why + ".\n\nThe newest copy that loads is " +
                                 newest.label + ", written " + date + ": " + ew::describeSave(holds) +
                                 ".\n\nLoad the copy, or start a new game? Either way the damaged file is kept "
                                 "beside the save.";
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
        } else if (chosen != 0) {
            const auto why = chosen == 1 ? restore() : newGame();
            if (why) std::fprintf(stderr, "edgewright: %s\n", why->c_str());
            else answer = chosen == 1 ? ew::Driver::Recovery::Restored : ew::Driver::Recovery::NewGame;
        }
    }
    if (answer == ew::Driver::Recovery::Restored) std::fprintf(stderr, "edgewright: loaded %s\n", offer.c_str());
    if (answer == ew::Driver::Recovery::NewGame) std::fprintf(stderr, "edgewright: a new game begins\n");
    return answer != ew::Driver::Recovery::Quit;
}

}  // namespace

int main(int argc, char** argv) {
    // A limit on file sizes (ulimit -f) must fail the write, as a full disk
    // does, not end the game with the player's progress in memory.
    std::signal(SIGXFSZ, SIG_IGN);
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

    if (!offerCopy(platformOptions.dataDir, options.drive)) return 1;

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
    session.platform.setSoundOutput(std::move(audio));
    const int status = ew::app::runShell(session.runtime, session.platform, shell);
    session.quit();
    return status;
}
