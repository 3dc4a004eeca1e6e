/*
 * Turns the command line's words into a LaunchOptions, or into a LaunchError with a message for
 * the first word that cannot be used. The words are read from left to right, and an option given
 * twice keeps its last value. The usage text is kept by hand beside the parser, so a new option
 * needs a change in both.
 */
#include "platform/launch_options.h"

#include <charconv>

namespace ew {

std::string launchUsage() {
    return "usage: edgewright [--data-dir DIR] [--platform desktop|android|ios]\n"
           "                  [--headless --drive] [--clock YYYY-MM-DDTHH:MM:SSZ] [--seed N]\n"
           "                  [--server URL]\n"
           "  --data-dir DIR  keep config.ini and the other saved files in DIR\n"
           "  --platform P    run with the services of that platform (emulated on phones)\n"
           "  --headless      run without a window; needs --drive\n"
           "  --drive         read automation commands from standard input, one per line\n"
           "  --clock T       start the calendar at T (UTC); it then moves only with frames\n"
           "  --seed N        seed the random numbers with N instead of the clock\n"
           "  --server URL    keep the cloud save and the leaderboard on this server\n"
           "                  (http or https; kept in the data folder for later runs)\n";
}

std::variant<LaunchOptions, LaunchError> parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so the value is not read again as an option. The next
        // word is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument further along still returns an error
            // instead of the help flag.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return LaunchError{"--data-dir needs a folder"};
            o.dataDir = v;
        } else if (a == "--clock") {
            if (!value(v)) return LaunchError{"--clock needs a moment like 2026-03-10T14:30:00Z"};
            auto t = datetime::parseIso(v);
            if (!t) return LaunchError{"--clock: not a moment like 2026-03-10T14:30:00Z: " + v};
            o.clock = *t;
        } else if (a == "--seed") {
            if (!value(v)) return LaunchError{"--seed needs a whole number"};
            std::uint64_t s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // Reading into an unsigned number refuses a minus sign, and a number above 64 bits
            // sets ec. The end check refuses trailing text, as in "12x".
            if (ec != std::errc{} || end != v.data() + v.size() || v.empty())
                return LaunchError{"--seed: not a whole number: " + v};
            o.seed = s;
        } else if (a == "--server") {
            if (!value(v) || !isWebAddress(v)) return LaunchError{"--server needs an address like http://127.0.0.1:8080"};
            while (v.size() > 1 && v.back() == '/') v.pop_back();
            o.server = v;
        } else if (a == "--platform") {
            if (!value(v)) return LaunchError{"--platform needs desktop, android or ios"};
            auto k = platformKindFromName(v);
            if (!k) return LaunchError{"--platform: unknown platform " + v + " (desktop, android or ios)"};
            o.platform = *k;
        } else {
            return LaunchError{"unknown argument: " + a};
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (o.headless && !o.drive) return LaunchError{"--headless needs --drive"};
    return o;
}

}  // namespace ew
