#pragma once
// Scenes of play: a whole game in-process on a temporary data folder, a clock
// that moves only with frames and a fixed seed, driven by the same commands as
// the automation driver.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/session.h"

namespace ew::test {

// A whole file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// A fresh, empty folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct SceneOptions {
    std::string clock = "2026-03-10T14:30:00Z";
    std::uint64_t seed = 1;
    PlatformKind platform = PlatformKind::Desktop;
    std::optional<std::string> configIni{};  // written before the start
    // In place of the machine's file system; the data folder is then "/data".
    FileSystem* files = nullptr;
    // The online service's address and how to reach it; none: offline.
    std::string server{};
    std::function<std::unique_ptr<HttpTransport>(const std::string&)> makeTransport{};
};

class Scene {
public:
    explicit Scene(SceneOptions options = {});
    // Starts again on the same folder: a new process for the same player.
    void relaunch();

    nlohmann::json cmd(const std::string& line);
    // Runs the command and fails the test when it is refused.
    nlohmann::json ok(const std::string& line);

    double num(const std::string& field);
    std::string text(const std::string& field);
    std::optional<std::string> ini(const std::string& section, const std::string& key);
    std::string screen();
    // Frames until the game shows its anvil after a start.
    void startUp();
    // Frames until the screen is steady: every box that opens by itself (the
    // apprentice's greeting, the first daily bonus) has come and been closed
    // with its OK, and none came for a while after.
    void untilSteady();

    Session& session() { return *session_; }
    GameState& gs() { return session_->game.state(); }
    std::filesystem::path dataDir() const { return options_.files ? "/data" : dir_.path(); }
    std::filesystem::path configPath() const { return dataDir() / "config.ini"; }

private:
    SceneOptions options_;
    TempDir dir_;
    std::unique_ptr<Session> session_;
};

}  // namespace ew::test
