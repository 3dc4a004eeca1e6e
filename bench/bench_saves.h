#pragma once
// Saved games the benchmarks start from, each in a folder of its own.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/session.h"

namespace ew::bench {

// A folder that removes itself, holding config.ini with the given text.
class SaveFolder {
public:
    explicit SaveFolder(const std::string& ini) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("edgewright-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "config.ini") << ini;
    }
    ~SaveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A steel greatsword on the anvil, eight edges: grade D caps each zone at
// 4 x 26 = 104, so the four left edges are full and glow.
inline constexpr const char* GreatswordSave =
    "[game]\ntutorial=22\nfirsttimebonus=0\n"
    "[weapon]\ntype=\"greatsword\"\nmaterial=\"steel\"\nmatquality=4\n"
    "dailybonuspoints=2000\ndailybonusactive=1\nbonuspointstotal=2000\n"
    "[edges]\nedges=8\nsharp=524\ne1sharp=104\ne2sharp=104\ne3sharp=104\n"
    "e4sharp=104\ne5sharp=27\ne6sharp=27\ne7sharp=27\ne8sharp=27\n";

// A run of the game on the folder's save, seed fixed, notifications kept in memory.
inline PlatformOptions optionsFor(const SaveFolder& folder) {
    PlatformOptions options;
    options.dataDir = folder.path();
    options.seed = 1;
    options.persistNotifications = false;
    return options;
}

// Frames until the anvil shows, then two seconds more for it to settle.
inline void settleOnTheAnvil(Runtime& rt) {
    for (int i = 0; i < 600 && rt.screen() != "smith"; ++i) rt.frame();
    for (int i = 0; i < 120; ++i) rt.frame();
}

}  // namespace ew::bench
