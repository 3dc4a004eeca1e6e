#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/calendar.h"
#include "platform/services.h"

namespace ew {

struct LaunchOptions {
    bool headless = false;
    bool drive = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<DateTime> clock;
    std::optional<std::uint64_t> seed;
    PlatformKind platform = PlatformKind::Desktop;
    std::string server;  // the online service's address; empty: the one kept, if any
    bool help = false;
};

struct LaunchError {
    std::string message;
};

// Parses the command line (without the program name).
std::variant<LaunchOptions, LaunchError> parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage();

}  // namespace ew
