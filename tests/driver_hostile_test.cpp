// The automation driver fed what a careless or hostile client sends: every line
// gets exactly one JSON reply, refusals say why, and nothing aborts. The
// sanitized build runs this file too, under the address and undefined
// behaviour checkers.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

#include "harness.h"
#include "platform/atomic_file.h"

namespace ew {
namespace {

using nlohmann::json;

struct Hostile {
    std::string line;
    bool ok;
    std::string says;  // part of the error, or of the reply
};

// A save holding bytes that are not UTF-8 where the driver can be asked for them.
// A text the load keeps as it stands (no weapon, so its grade is never read).
const std::string BadBytesSave = "[game]\ntutorial=22\n[weapon]\ngrade=\"\xff\"\n";

std::vector<json> replies(const std::string& out) {
    std::vector<json> list;
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        json reply = json::parse(text, nullptr, false);
        EXPECT_FALSE(reply.is_discarded()) << "not JSON: " << text;
        list.push_back(reply);
    }
    return list;
}

test::SceneOptions onAndroid(std::string ini) {
    test::SceneOptions o;
    o.platform = PlatformKind::Android;
    o.configIni = std::move(ini);
    return o;
}

TEST(DriverHostile, EachLineGetsOneReplyAndRefusalsSayWhy) {
    test::Scene s(onAndroid(BadBytesSave));
    s.startUp();
    const std::string data = s.dataDir().string();
    test::TempDir elsewhere;
    const std::string folder = elsewhere.path().string();
    std::filesystem::create_directory_symlink(s.dataDir(), elsewhere.path() / "linked");
    s.session().driver.setScreenshot([](const DrawList&, const std::string& file, std::string& why) {
        if (writeFileAtomically(file, "picture")) return true;
        why = "cannot write";
        return false;
    });
    const std::vector<Hostile> cases = {
        {"foo\xff", false, "unknown command: foo\xef\xbf\xbd"},
        {"get \xfe", false, "no GameState field"},
        {"get Grade", true, ""},
        {"ini weapon grade", true, ""},
        {"tap backButton 1e300", false, "not an object index"},
        {"tap backButton -1", false, "not an object index"},
        {"tap 1e300 5", false, "far off the screen"},
        {"touches press 1 1, release 1e300 5", false, "far off the screen"},
        {"touches press 1 1,\xff 2 2", false, "is not press, move or release"},
        {"store approve 2147483648", false, "not a status"},
        {"store decline -2147483649", false, "not a status"},
        {"store approve 1.5", false, "not a status"},
        {"frames 1e9", false, "more than an hour"},
        {"seconds 3601", false, "more than an hour"},
        {"frames nan", false, "not a number"},
        {"", false, "empty command"},
        {"   \t ", false, "empty command"},
        {std::string(Driver::MaxLine + 10, 'x'), false, "line longer than"},
        {"screenshot /dev/full", false, "not a plain file"},
        {"screenshot " + folder, false, "is a folder"},
        {"screenshot " + folder + std::string("/a\0b.png", 8), false, "NUL"},
        {"screenshot " + folder + "/shot.png", true, ""},
        {"screenshot " + data + "/config.ini", false, "data folder"},
        {"screenshot " + data + "/shot.png", false, "data folder"},
        {"screenshot " + folder + "/../" + s.dataDir().filename().string() + "/config.ini.good", false, "data folder"},
        {"screenshot " + folder + "/linked/config.ini", false, "data folder"},
        {"screenshot " + folder + "/linked/../" + elsewhere.path().filename().string() + "/ok.png", true, ""},
        {"screen", true, ""},
    };
    std::string input;
    for (const Hostile& c : cases) input += c.line + "\n";
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(s.session().driver.run(in, out), 0);
    const std::vector<json> got = replies(out.str());
    ASSERT_EQ(got.size(), cases.size()) << out.str().substr(0, 2000);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line.substr(0, 60));
        EXPECT_EQ(got[i].value("ok", !cases[i].ok), cases[i].ok) << got[i].dump(-1, ' ', false, json::error_handler_t::replace);
        if (!cases[i].ok) {
            EXPECT_NE(got[i].value("error", "").find(cases[i].says), std::string::npos) << got[i].value("error", "");
        }
    }
    // The bytes come back replaced, not dropped.
    EXPECT_EQ(got[2]["value"], "\xef\xbf\xbd");
    EXPECT_EQ(got[3]["value"], "\xef\xbf\xbd");
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device node was replaced";
    EXPECT_EQ(readWholeFile(elsewhere.path() / "shot.png"), "picture");
    EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "shot.png"));
    EXPECT_EQ(IniDocument::parse(readWholeFile(s.configPath()).value_or("")).find("game", "tutorial")->value, "22")
        << "the save is the game's";
}

// Random bytes, line after line: one reply each, and the game still answers.
TEST(DriverHostile, RandomBytesNeverStopTheDriver) {
    test::Scene s(onAndroid(BadBytesSave));
    s.startUp();
    std::mt19937 rng(14);
    const std::vector<std::string> verbs = {"tap ", "get ", "ini ", "store ", "cloud ", "frames ", "press ", "clock ",
                                            "touches ", "touches press 1 1, "};
    std::string input;
    int lines = 0;
    for (; lines < 400; ++lines) {
        std::string text = lines % 2 ? verbs[rng() % verbs.size()] : "";
        const std::size_t length = rng() % 40;
        for (std::size_t i = 0; i < length; ++i) {
            char c = static_cast<char>(rng() % 256);
            text += c == '\n' ? ' ' : c;
        }
        // Whatever the bytes spell, the run goes on to the end of the file.
        std::string first;
        std::istringstream(text) >> first;
        if (first == "quit") text = "x" + text;
        input += text + "\n";
    }
    input += "screen\n";
    std::istringstream in(input);
    std::ostringstream out;
    s.session().driver.run(in, out);
    const std::vector<json> got = replies(out.str());
    ASSERT_EQ(got.size(), static_cast<std::size_t>(lines + 1));
    EXPECT_EQ(got.back().value("ok", false), true);
}

}  // namespace
}  // namespace ew
