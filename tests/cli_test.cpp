// The program itself: command-line errors, the data folder check, and the
// driver's one JSON line per command over standard input and output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "harness.h"

namespace ew {
namespace {

// Runs the built game as a child process, feeds it a script of driver commands and checks the exit
// status and the standard output. Every test goes through runGame; those that need a save folder
// or an output file own a second TempDir and pass its path in the arguments or the script. Replies
// are matched to commands by position, so inserting a command into a script shifts the indexes
// checked after it.
struct GameRun {
    // Stays -1 when the pipe cannot be opened or no normal exit is seen, a value that matches none
    // of the expected exit codes.
    int status = -1;
    std::string out;
};

// Runs the game binary with arguments, feeding input on stdin; stderr is dropped.
GameRun runGame(const std::string& args, const std::string& input) {
    test::TempDir dir;
    const auto inFile = dir.path() / "in.txt";
    std::ofstream(inFile) << input;
    // The shell splits args at spaces, which lets one string carry several arguments; paths placed
    // in it must therefore hold no spaces or shell characters.
    const std::string command = std::string(EW_GAME_BINARY) + " " + args + " < " + inFile.string() + " 2>/dev/null";
    GameRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // The buffer has no terminating zero, so exactly n bytes are appended. Reading goes on to the
    // end of the output before pclose, so the child is not cut off while still writing.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the macros have to unpack it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(CommandLine, BadArgumentsExitWithStatusTwo) {
    for (const char* args : {"--bogus", "--headless", "--data-dir", "--clock yesterday", "--seed -4",
                             "--seed 12x", "--platform windows", "--headless --drive --clock 2026-13-01T00:00:00Z"}) {
        EXPECT_EQ(runGame(args, "").status, 2) << args;
    }
}

TEST(CommandLine, AnUnusableDataFolderIsReportedNotCrashedOn) {
    test::TempDir dir;
    const auto file = dir.path() / "plain-file";
    std::ofstream(file) << "x";
    // No folder can be made beneath a plain file, whatever rights the test runs with.
    GameRun r = runGame("--headless --drive --data-dir " + (file / "save").string(), "quit\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
}

TEST(CommandLine, TheDriverAnswersEachCommandWithOneJsonLine) {
    test::TempDir dir;
    GameRun r = runGame("--headless --drive --data-dir " + dir.path().string() +
                        " --clock 2026-03-10T14:30:00Z --seed 7",
                    "frames 61\nget Gold\nini resources gems\nnope\n\nscreen\n");
    EXPECT_EQ(r.status, 0) << "the end of input ends the program";
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> replies;
    // parse throws on anything but JSON, so a stray line of output fails the test.
    for (std::string line; std::getline(lines, line);) replies.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(replies.size(), 6u) << r.out;
    EXPECT_EQ(replies[0], (nlohmann::json{{"ok", true}, {"frame", 61}, {"screen", "smith"}}));
    // The get command answers with a number, while ini answers with the text in the file, hence
    // 100 here and "10" below.
    EXPECT_EQ(replies[1]["value"], 100);
    EXPECT_EQ(replies[2]["value"], "10");
    EXPECT_EQ(replies[3]["ok"], false);
    EXPECT_EQ(replies[4], (nlohmann::json{{"ok", false}, {"error", "empty command"}})) << "a blank line too";
    EXPECT_EQ(replies[5]["screen"], "smith");
}

TEST(CommandLine, OnAndroidTheSaveGoesUpAndARicherCloudSaveComesBackAfterTheConfirmation) {
    test::TempDir dir;
    std::ofstream(dir.path() / "config.ini") << "[game]\ntutorial=22\n[stats]\nrenown=300\n";
    const std::string richer = R"({"renown":800,"gold":5000,"unlockbronze":1})";
    GameRun r = runGame("--headless --drive --platform android --data-dir " + dir.path().string() +
                            " --clock 2026-03-10T14:30:00Z --seed 7",
                        "seconds 7\nservices\ncloud put " + richer +
                            "\ntap settingsButton\ntap loadButton\nseconds 1\ntexts\ntap loadConfirmButton\n"
                            "seconds 3\nscreen\nget Renown\nget Gold\nget BronzeUnlocked\n");
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> replies;
    for (std::string line; std::getline(lines, line);) replies.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(replies.size(), 13u) << r.out;
    // The stored save is itself JSON text inside the JSON reply, so it needs a second parse.
    const nlohmann::json uploaded = nlohmann::json::parse(replies[1]["cloud"]["entries"]["Save Data"].get<std::string>());
    EXPECT_EQ(uploaded["renown"], 300) << "the save went up 5 seconds after start-up";
    EXPECT_EQ(uploaded.size(), 172u);
    const auto shown = replies[6]["texts"];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Cloud save file has 800"), shown.end()) << shown;
    EXPECT_EQ(replies[7]["screen"], "first") << "the confirmation restarts the game";
    EXPECT_EQ(replies[9]["screen"], "smith");
    EXPECT_EQ(replies[10]["value"], 800);
    EXPECT_EQ(replies[11]["value"], 5000);
    EXPECT_EQ(replies[12]["value"], 1);
}

TEST(CommandLine, ScreenshotWritesAPngWithoutAWindow) {
    test::TempDir dir;
    const auto png = dir.path() / "shot.png";
    GameRun r = runGame("--headless --drive --data-dir " + (dir.path() / "data").string() + " --clock 2026-03-10T14:30:00Z",
                    "frames 61\nscreenshot " + png.string() + "\nquit\n");
    ASSERT_EQ(r.status, 0);
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG starts with one non-text byte followed by these three letters. If the file is absent
    // the buffer stays zero and the comparison fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
}  // namespace ew
