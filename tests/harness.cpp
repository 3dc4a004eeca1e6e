/*
 * Runs the whole game for a test and talks to it through text commands. A scene puts its save in
 * place and builds a session over it; each command line then goes to the session's driver, which
 * answers in JSON. The readers of fields, save keys and the screen go through the checked form of
 * a command, so a refused one fails the test at once. A relaunch builds a new session over the
 * same data, which is how tests see what was really saved.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/open_boxes.h"
#include "platform/atomic_file.h"

namespace ew::test {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("edgewright-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Scene::Scene(SceneOptions options) : options_(std::move(options)) {
    // The save must be in place before relaunch() builds the session that reads it, in the given
    // file system if there is one and otherwise on the real disk.
    if (options_.configIni && options_.files)
        writeFileAtomically(*options_.files, configPath(), *options_.configIni, Durability::PowerSafe);
    else if (options_.configIni)
        std::ofstream(configPath(), std::ios::binary) << *options_.configIni;
    relaunch();
}

void Scene::relaunch() {
    // The old session must be gone before the new one starts. The assignment below would otherwise
    // build the new one first, with both alive over the same data.
    session_.reset();
    PlatformOptions p;
    p.kind = options_.platform;
    p.dataDir = dataDir();
    p.files = options_.files;
    p.clock = datetime::parseIso(options_.clock);
    p.seed = options_.seed;
    p.server = options_.server;
    p.makeTransport = options_.makeTransport;
    session_ = std::make_unique<Session>(p);
}

nlohmann::json Scene::cmd(const std::string& line) { return session_->driver.command(line); }

nlohmann::json Scene::ok(const std::string& line) {
    nlohmann::json reply = cmd(line);
    // A reply without an "ok" field counts as a failure too.
    EXPECT_EQ(reply.value("ok", false), true) << line << " -> " << reply.dump();
    return reply;
}

double Scene::num(const std::string& field) { return ok("get " + field)["value"].get<double>(); }

std::string Scene::text(const std::string& field) { return ok("get " + field)["value"].get<std::string>(); }

std::optional<std::string> Scene::ini(const std::string& section, const std::string& key) {
    nlohmann::json v = ok("ini " + section + " " + key)["value"];
    if (v.is_null()) return std::nullopt;
    return v.get<std::string>();
}

std::string Scene::screen() { return ok("screen")["screen"].get<std::string>(); }

void Scene::startUp() {
    for (int i = 0; i < 600 && screen() != "smith"; ++i) ok("frames 1");
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(screen(), "smith");
}

void Scene::untilSteady() {
    // Longer than the apprentice's wait before his greeting and its retry.
    constexpr int QuietFrames = 120;
    int quiet = 0;
    for (int i = 0; i < 3000 && quiet < QuietFrames; ++i) {
        ok("frames 1");
        if (!anyBoxOpen(session_->runtime)) {
            ++quiet;
            continue;
        }
        // A box starts the count again, so the 120 quiet frames must follow one another without a
        // break.
        quiet = 0;
        if (!cmd("tap okButton")["ok"].get<bool>()) cmd("tap okInfoButton");
    }
    ASSERT_EQ(quiet, QuietFrames) << "a box kept coming back";
}

}  // namespace ew::test
