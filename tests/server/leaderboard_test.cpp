/*
 * Posts names and renowns to the leaderboard and reads it back to check ranks, neighbours, length
 * and refusals. A code stands for one player: a post answers with that player's best and rank,
 * while reading gives the top list to anyone and adds the player's own entry and neighbours when a
 * code is sent. Posts change the ranks of others, so the steps within a test depend on their
 * order.
 */
#include "tests/server/server_scene.h"

namespace ew::server::test {

namespace {

// The renown is taken as JSON and not as a number, so that a case can also send a text in its
// place.
json post(const std::string& name, const json& renown) { return json{{"name", name}, {"renown", renown}}; }

}  // namespace

TEST_P(Server, TheBoardKeepsEachPlayersBestAndShowsTheirRankAndNeighbours) {
    auto s = scene();
    std::vector<std::string> codes;
    // Seven smiths with renown 700, 600, ... 100.
    for (int i = 0; i < 7; ++i) {
        codes.push_back(s->newCode());
        // The scores fall, so each newcomer lands at the bottom: the third posts 500 and is told
        // rank 3.
        auto r = s->send("POST", "/v1/leaderboard", post("Smith " + std::to_string(i), 700 - 100 * i).dump(), codes[i]);
        ASSERT_EQ(r->status, 200);
        EXPECT_EQ(bodyOf(r)["rank"], i + 1);
    }
    // A lower score later keeps the best; the new name is taken.
    auto r = s->send("POST", "/v1/leaderboard", post("Third Smith", 50).dump(), codes[2]);
    ASSERT_EQ(r->status, 200);
    // 50 does not replace the 500 posted before, so the rank stays 3 as well.
    EXPECT_EQ(bodyOf(r)["best"], 500);
    EXPECT_EQ(bodyOf(r)["rank"], 3);
    // A higher one moves the fifth smith to the top.
    r = s->send("POST", "/v1/leaderboard", post("Smith 4", 900).dump(), codes[4]);
    EXPECT_EQ(bodyOf(r)["best"], 900);
    EXPECT_EQ(bodyOf(r)["rank"], 1);

    // The board now reads 900 Smith 4, 700 Smith 0, 600 Smith 1, 500 Third Smith, 400 Smith 3, 200
    // Smith 5 and 100 Smith 6.
    const json b = bodyOf(s->send("GET", "/v1/leaderboard", "", codes[2]));
    ASSERT_EQ(b["top"].size(), 7u);
    EXPECT_EQ(b["top"][0], (json{{"rank", 1}, {"name", "Smith 4"}, {"renown", 900}}));
    EXPECT_EQ(b["top"][3]["name"], "Third Smith");
    EXPECT_EQ(b["me"], (json{{"rank", 4}, {"name", "Third Smith"}, {"renown", 500}}));
    // Two above and two below; the player's own entry, rank 4, is not among them.
    ASSERT_EQ(b["around"].size(), 4u);
    std::vector<std::pair<int, std::string>> around;
    for (const json& e : b["around"]) around.emplace_back(e["rank"], e["name"]);
    EXPECT_EQ(around, (std::vector<std::pair<int, std::string>>{
                          {2, "Smith 0"}, {3, "Smith 1"}, {5, "Smith 3"}, {6, "Smith 5"}}));

    // The top of the board has one neighbour above it none; anyone may look without a code.
    const json top = bodyOf(s->send("GET", "/v1/leaderboard", "", codes[4]));
    EXPECT_EQ(top["me"]["rank"], 1);
    // Nobody stands above rank 1, and the free places are not filled from below: just ranks 2 and
    // 3 remain.
    EXPECT_EQ(top["around"].size(), 2u);
    const json anyone = bodyOf(s->send("GET", "/v1/leaderboard"));
    EXPECT_TRUE(anyone["me"].is_null());
    EXPECT_EQ(anyone["top"].size(), 7u);
}

TEST_P(Server, TheTopListStopsAtAHundred) {
    auto s = scene();
    std::string last;
    for (int i = 0; i < 103; ++i) {
        last = s->newCode();
        // Scores run from 1000 down to 898 without a tie, so the last code holds rank 103. All
        // post the same name, so a name need not be unique.
        ASSERT_EQ(s->send("POST", "/v1/leaderboard", post("Smith", 1000 - i).dump(), last)->status, 200);
    }
    const json b = bodyOf(s->send("GET", "/v1/leaderboard", "", last));
    EXPECT_EQ(b["top"].size(), 100u);
    EXPECT_EQ(b["top"][99]["rank"], 100);
    // A player below the hundred shown still gets an own rank, with the two neighbours above.
    EXPECT_EQ(b["me"]["rank"], 103);
    EXPECT_EQ(b["around"].size(), 2u);
}

TEST_P(Server, NamesAndRenownsTheGameCouldNotShowAreRefused) {
    auto s = scene();
    const std::string code = s->newCode();
    // 422 is for a body that can be read but holds a value or entry that is not accepted; 400 is
    // for one that cannot be read or lacks the renown. So 1e13 gets 422, while 1e999, too large
    // for a double, gets 400.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"one letter", post("A", 5).dump(), 422},
        {"21 letters", post(std::string(21, 'a'), 5).dump(), 422},
        {"a newline", post("Smith\nAdmin", 5).dump(), 422},
        {"a tab", post("Smith\tA", 5).dump(), 422},
        {"two spaces", post("Old  Smith", 5).dump(), 422},
        {"a leading space", post(" Smith", 5).dump(), 422},
        {"angle brackets", post("<b>Smith</b>", 5).dump(), 422},
        {"a name not a text", json{{"name", 5}, {"renown", 5}}.dump(), 422},
        {"a negative renown", post("Smith", -1).dump(), 422},
        {"a renown beyond the bound", post("Smith", 1e13).dump(), 422},
        {"a renown as text", post("Smith", "NaN").dump(), 422},
        {"a renown too large to read", R"({"name": "Smith", "renown": 1e999})", 400},
        {"an extra entry", json{{"name", "Smith"}, {"renown", 5}, {"rank", 1}}.dump(), 422},
        {"no renown", json{{"name", "Smith"}}.dump(), 400},
        {"not JSON", "name=Smith", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = s->send("POST", "/v1/leaderboard", c.body, code);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_FALSE(bodyOf(r)["error"].get<std::string>().empty());
    }
    // None of the refused posts left an entry behind.
    EXPECT_TRUE(bodyOf(s->send("GET", "/v1/leaderboard"))["top"].empty());
    // Names of 2 and 20 letters are the shortest and longest here, just inside the refused 1 and
    // 21. One code posts all four, so a player may change name at the same renown.
    for (const std::string& name : std::vector<std::string>{"Al", "O'Brien-Smith_2.0", "Jo Ann", std::string(20, 'z')}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s->send("POST", "/v1/leaderboard", post(name, 5).dump(), code)->status, 200);
    }
}

}  // namespace ew::server::test
