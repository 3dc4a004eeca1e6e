// The automation driver built for node: the same commands and replies as
// `edgewright --headless --drive`, without a renderer for screenshots.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/save_offer.h"
#include "core/session.h"
#include "platform/launch_options.h"

int main(int argc, char** argv) {
    auto parsed = ew::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    // The parse gives either options or a LaunchError. Exit status 2 means the command line was
    // wrong, 1 that the save folder could not be prepared or the offer was not settled.
    if (auto* err = std::get_if<ew::LaunchError>(&parsed)) {
        std::fprintf(stderr, "edgewright-driver: %s\n%s", err->message.c_str(), ew::launchUsage().c_str());
        return 2;
    }
    const auto& options = std::get<ew::LaunchOptions>(parsed);
    // The parser lets the folder be left out, but everything below dereferences it.
    if (!options.dataDir) {
        std::fputs("edgewright-driver: give the folder of the saved game with --data-dir\n", stderr);
        return 2;
    }
    if (auto problem = ew::prepareDataDir(*options.dataDir)) {
        std::fprintf(stderr, "edgewright-driver: cannot keep the saved game in %s: %s\n",
                     options.dataDir->string().c_str(), problem->c_str());
        return 1;
    }
    ew::SaveOffer offer(*options.dataDir);
    // A question about the save goes over the same streams as the commands, and is settled before
    // a Session is built on that folder.
    if (!offer.settle(ew::askThroughTheDriver(std::cin, std::cout))) return 1;
    ew::PlatformOptions platformOptions;
    platformOptions.kind = options.platform;
    platformOptions.clock = options.clock;
    platformOptions.seed = options.seed;
    platformOptions.dataDir = *options.dataDir;
    ew::Session session(platformOptions);
    const int status = session.driver.run(std::cin, std::cout);
    // The session quits after the last command, while the exit status stays the one the driver
    // returned.
    session.quit();
    return status;
}
