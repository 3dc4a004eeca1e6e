/*
 * Follows a forge's code through its life over HTTP: handed out, typed in several ways, used on a
 * second device, replaced and refused, and kept out of the log. The tests tell the cases apart by
 * status: 401 means the server does not accept the code, while 404 on the save means it knows the
 * code but holds no save for it. Each test builds its own scene and gets its codes from it.
 */
#include <regex>

#include "tests/server/server_scene.h"

namespace ew::server::test {

// Runs each TEST_P of the Server suite linked into the same program once per backend, those in
// other source files included. A second instantiation elsewhere would run them all again.
INSTANTIATE_TEST_SUITE_P(Backends, Server, ::testing::ValuesIn(backends()));

TEST_P(Server, ANewForgeGetsACodeThatWorksHoweverItIsTyped) {
    auto s = scene();
    auto r = s->send("POST", "/v1/players");
    ASSERT_EQ(r->status, 201);
    const std::string code = bodyOf(r)["code"];
    EXPECT_TRUE(std::regex_match(code, std::regex("([2-9A-HJ-NP-Z]{4}-){6}[2-9A-HJ-NP-Z]{4}"))) << code;
    EXPECT_FALSE(bodyOf(r)["player"].get<std::string>().empty());
    EXPECT_NE(s->newCode(), code);

    std::string lower, spaced;
    // From "AB2C-D3EF" this makes "ab2cd3ef" and "AB2C D3EF": one without dashes in small letters,
    // one with spaces in their place.
    for (char c : code) {
        if (c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        spaced += c == '-' ? ' ' : c;
    }
    for (const std::string& typed : {code, lower, spaced}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(s->send("GET", "/v1/save", "", typed)->status, 404);  // known, no save yet
    }
}

TEST_P(Server, ASecondDeviceWithTheCodeSeesTheSameForge) {
    auto s = scene();
    const std::string code = s->newCode();
    ASSERT_EQ(s->send("PUT", "/v1/save", json{{"replaces", 0}, {"payload", gamePayload(40)}}.dump(), code)->status, 200);
    // The second device types the code as a person copies it.
    std::string typed = code;
    for (char& c : typed) c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto r = s->send("GET", "/v1/save", "", typed);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(bodyOf(r)["renown"], 40);
    EXPECT_EQ(bodyOf(r)["payload"]["gold"], 100);
}

TEST_P(Server, AReplacedCodeStopsAtOnceAndTheNewOneKeepsTheForge) {
    auto s = scene();
    const std::string old = s->newCode();
    ASSERT_EQ(s->send("PUT", "/v1/save", json{{"replaces", 0}, {"payload", gamePayload(7)}}.dump(), old)->status, 200);
    auto r = s->send("POST", "/v1/players/code", "", old);
    ASSERT_EQ(r->status, 200);
    const std::string fresh = bodyOf(r)["code"];
    EXPECT_NE(fresh, old);
    EXPECT_EQ(s->send("GET", "/v1/save", "", old)->status, 401);
    // The old code cannot be used to obtain another new one either.
    EXPECT_EQ(s->send("POST", "/v1/players/code", "", old)->status, 401);
    r = s->send("GET", "/v1/save", "", fresh);
    ASSERT_EQ(r->status, 200);
    // The save made under the old code comes back, so the forge itself was kept and not started
    // afresh.
    EXPECT_EQ(bodyOf(r)["renown"], 7);
}

TEST_P(Server, MissingOrUnknownCodesAreRefusedWithASentence) {
    auto s = scene();
    const std::string code = s->newCode();
    std::string wrong = code;
    // Swaps the first symbol for another of the alphabet, so the code keeps its proper form and
    // can be refused only because nobody has it.
    wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
    // The short code is its first four groups, 16 symbols with their dashes. The 28 letters O have
    // the right length, but O is not in the alphabet.
    const struct {
        const char* what;
        std::string header;
    } cases[] = {
        {"none", ""},
        {"another scheme", "Bearer " + code},
        {"one symbol changed", "Sync " + wrong},
        {"too short", "Sync " + code.substr(0, 20)},
        {"look-alike symbols", "Sync " + std::string(28, 'O')},
        {"a newline injected", "Sync " + code.substr(0, 10) + "\\n" + code.substr(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Headers h;
        // The "none" case sends no Authorization header at all, rather than a blank one.
        if (!c.header.empty()) h.emplace("Authorization", c.header);
        auto r = s->send("GET", "/v1/save", "", "", h);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401);
        EXPECT_FALSE(bodyOf(r)["error"].get<std::string>().empty());
    }
}

TEST_P(Server, OnlyAHashOfTheCodeIsStoredAndTheLogNeverHoldsIt) {
    auto s = scene();
    const std::string code = s->newCode();
    s->send("PUT", "/v1/save", json{{"replaces", 0}, {"payload", gamePayload(3)}}.dump(), code);
    // The pattern below has no room for a question mark, so a log line that kept the query would
    // fail.
    s->send("GET", "/v1/save?code=" + std::string("x"), "", code);
    s->send("POST", "/v1/leaderboard", json{{"name", "Smith"}, {"renown", 3}}.dump(), code);
    auto r = s->send("POST", "/v1/players/code", "", code);
    const std::string fresh = bodyOf(r)["code"];
    s->send("GET", "/v1/save/versions", "", fresh);

    std::string compact = code;
    std::erase(compact, '-');
    // The line is written once the answer has gone.
    for (int i = 0; i < 100 && s->logLines().size() < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto lines = s->logLines();
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(std::regex_match(line, std::regex("(GET|PUT|POST) /v1/[a-z/]+ [0-9]{3}")));
        // The first nine characters, two groups and a dash, also catch a line that holds just part
        // of the code.
        for (const std::string& secret : {code, compact, fresh, code.substr(0, 9)})
            EXPECT_EQ(line.find(secret), std::string::npos);
    }
    EXPECT_FALSE(s->storage().playerByCodeHash(compact));
}

}  // namespace ew::server::test
