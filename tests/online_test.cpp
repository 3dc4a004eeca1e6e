// The desktop's cloud save and leaderboard on the game's own server: two
// devices sharing one forge through its code, and a link that waits quietly
// when the server cannot be reached.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <deque>
#include <thread>
#include <utility>

#include "app/http_client.h"
#include "platform/emulated_services.h"
#include "core/board_palette.h"
#include "core/cloud_payload.h"
#include "core/leaderboard.h"
#include "core/number_text.h"
#include "tests/loopback_server.h"
#include "tests/harness.h"

namespace ew::test {
namespace {

using nlohmann::json;

int count(Scene& s, const std::string& kind) { return static_cast<int>(s.session().runtime.count(kind)); }

// Matches a part of any one text, so a string drawn in two pieces is not found whole, and a short
// one such as "#3" would also match "#30".
bool shows(Scene& s, const std::string& text) {
    for (const std::string& t : s.ok("texts")["texts"].get<std::vector<std::string>>())
        if (t.find(text) != std::string::npos) return true;
    return false;
}

// A player past the tutorial, whose anvil leads to the settings.
constexpr const char* PastTheTutorial = "[game]\ntutorial=22\napprentice=1\n";

// Uses the real threaded transport, whose answers arrive in real time; tests built on it must let
// the wall clock run as well as the frames.
SceneOptions online(const std::string& server) {
    SceneOptions o;
    o.configIni = PastTheTutorial;
    o.server = server;
    o.makeTransport = [](const std::string& url) -> std::unique_ptr<HttpTransport> {
        return std::make_unique<app::ThreadedHttpTransport>(url);
    };
    return o;
}

// Frames, with time for the worker thread, until the condition holds.
template <typename Condition>
bool framesUntil(Scene& s, Condition done, int limit = 600, int sleepMs = 2) {
    // The condition is tested before each frame and once more after the last, so the defaults
    // allow 600 frames and at least 1.2 s of real time. A sleep of 0 suits transports that answer
    // within the process.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        s.ok("frames 1");
        if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return done();
}

// Turns at most four pages to find the control. A failed ASSERT leaves only this helper; the
// calling test goes on.
void showOnlineRow(Scene& s, const std::string& control) {
    if (s.screen() != "settings") s.ok("tap settingsButton");
    for (int page = 0; page < 4 && count(s, control) == 0; ++page) s.ok("tap moreButton");
    ASSERT_EQ(count(s, control), 1) << control;
}

// Sets the running state and writes the same field to the save, so that the two agree.
void setRenown(Scene& s, double renown) {
    s.gs().Renown = renown;
    s.session().game.save().write(s.gs(), &GameState::Renown);
}

// Dereferences without a check, so the scene must have a link; the options of each caller name a
// server.
OnlineLink& link(Scene& s) { return *s.session().platform.onlineLink(); }

TEST(OnlineSave, TwoDevicesShareOneForgeAndAnOlderSaveNeverReplacesANewerOne) {
    LoopbackServer server;
    Scene first(online(server.url()));
    first.startUp();
    showOnlineRow(first, "linkButton");
    EXPECT_TRUE(shows(first, "Link this forge to play it on another device"));
    first.ok("tap linkButton");
    // Linked, the forge's save goes up at once, as the game builds it.
    ASSERT_TRUE(framesUntil(first, [&] { return link(first).knownVersion() == 1; }));
    const std::string code = link(first).code();
    // Seven groups of four characters and six hyphens: 28 + 6 = 34.
    ASSERT_EQ(code.size(), 34u) << code;
    EXPECT_EQ(server.forge(code).payload["renown"], 0);
    ASSERT_TRUE(framesUntil(first, [&] { return count(first, "copyCodeButton") == 1; })) << "the panel shows the code";
    // The first 20 characters are four groups, each with its hyphen, and the other 14 are the last
    // three groups. Each line is looked for by itself because shows() searches one text at a time.
    EXPECT_TRUE(shows(first, code.substr(0, 20)) && shows(first, code.substr(20))) << "shown whole, on two lines";
    first.ok("frames 61");
    EXPECT_TRUE(shows(first, "Last copied less than a minute ago"));
    first.ok("tap copyCodeButton");
    first.ok("frames 2");
    EXPECT_EQ(first.ok("clipboard")["text"], code);
    // The leaderboard hears of the forge once linked, under the name the panel shows.
    ASSERT_TRUE(framesUntil(first, [&] { return server.forge(code).best == 0; }, 20, 50));
    EXPECT_TRUE(shows(first, "Leaderboard name: " + server.forge(code).name));

    // Played on, the next synchronise two minutes on takes the new renown up.
    setRenown(first, 40);
    // At 60 frames a second this is 121 s, one second beyond the two-minute interval.
    ASSERT_TRUE(framesUntil(first, [&] { return link(first).knownVersion() == 2; }, 121 * 60));
    EXPECT_EQ(server.forge(code).payload["renown"], 40);

    Scene second(online(server.url()));
    second.startUp();
    showOnlineRow(second, "useCodeButton");
    second.ok("clipboard put " + code);
    second.ok("tap useCodeButton");
    ASSERT_TRUE(framesUntil(second, [&] { return count(second, "loadButton") == 1; }));
    // A forge with less renown than the cloud's never goes up over it.
    second.ok("frames 30");
    EXPECT_EQ(server.forge(code).payload["renown"], 40);
    second.ok("tap loadButton");
    ASSERT_TRUE(framesUntil(second, [&] { return count(second, "loadConfirmButton") == 1; }));
    EXPECT_TRUE(shows(second, "Cloud save file has 40"));
    second.ok("tap loadConfirmButton");
    ASSERT_TRUE(framesUntil(second, [&] { return second.screen() == "smith" && second.gs().Renown == 40; }));

    setRenown(second, 75);
    // Read from the server instead of assumed, so the checks below prove that this change cost
    // exactly one upload.
    const int before = server.forge(code).version;
    ASSERT_TRUE(framesUntil(second, [&] { return link(second).knownVersion() == before + 1; }, 121 * 60));
    EXPECT_EQ(server.forge(code).payload["renown"], 75);
    EXPECT_EQ(server.forge(code).version, before + 1);

    // The first device still believes in the version it last saw: its older
    // save is refused, said so on its panel, and never sent again over the newer one.
    std::string older;
    {
        Game& game = first.session().game;
        // Only the running state changes here; the batch is built from it. 41 is more than the 40
        // this device last sent up but less than the 75 now on the server.
        first.gs().Renown = 41;
        older = cloud::serialise(cloud::payloadFromFile(game.save().batch(first.gs())));
    }
    // Handed straight to the cloud service, so the refusal does not depend on the device's own
    // timer.
    first.session().platform.cloud()->save(std::string(cloud::SaveLabel), older);
    ASSERT_TRUE(framesUntil(first, [&] { return link(first).refusedUploads() == 1; }));
    // Two seconds of frames, in which a repeated upload would raise the count of refusals.
    first.ok("frames 120");
    EXPECT_EQ(server.forge(code).payload["renown"], 75);
    EXPECT_EQ(link(first).refusedUploads(), 1) << "refused once, and not sent again";
    showOnlineRow(first, "unlinkButton");
    EXPECT_TRUE(shows(first, "A newer save from another device was kept"));
    // Its own timer finds the cloud ahead and leaves it be.
    first.ok("frames " + std::to_string(121 * 60));
    // The frames may run faster than the worker thread, so it gets real time to finish and then a
    // few frames in which its answers are collected.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    first.ok("frames 10");
    EXPECT_EQ(server.forge(code).payload["renown"], 75);

    // The code is kept with the link only: not in the save, not in what goes up.
    for (Scene* s : {&first, &second}) {
        // The first nine characters are two groups. Looking for this piece also catches a code
        // stored in part, while the file that should hold it is searched for the whole.
        EXPECT_EQ(readFile(s->configPath()).find(code.substr(0, 9)), std::string::npos);
        EXPECT_NE(readFile(s->dataDir() / "online.json").find(code), std::string::npos);
    }
    EXPECT_EQ(server.forge(code).payload.dump().find(code.substr(0, 9)), std::string::npos);

    first.ok("tap unlinkButton");
    ASSERT_TRUE(framesUntil(first, [&] { return count(first, "linkButton") == 1; }));
    // Unlinking must also remove the code from the file, or the next start could link the forge
    // again.
    EXPECT_EQ(readFile(first.dataDir() / "online.json").find(code), std::string::npos);
}

// Answers every request as it is told, and notes when each was sent.
class ScriptedTransport final : public HttpTransport {
public:
    // Belongs to the test while the link owns the transport, so the script can be changed and the
    // sends read at any time. Declare it before the Scene, so that it outlives the transport that
    // refers to it.
    struct Log {
        std::deque<HttpResponse> answers;  // then 200 {}
        std::vector<std::pair<double, std::string>> sent;
        // Must be set before the first send, because calling an empty std::function throws.
        std::function<double()> now;  // seconds
        bool hold = false;            // answers wait until let go
    };
    explicit ScriptedTransport(Log& log) : log_(log) {}
    // The answer is chosen by the order of sending, whatever the request is, and waits in done_
    // until collect(). Ids start at 1 and rise.
    int send(const HttpRequest& r) override {
        log_.sent.push_back({log_.now(), r.method + " " + r.path});
        HttpResponse answer{200, "{}"};
        if (!log_.answers.empty()) {
            answer = log_.answers.front();
            log_.answers.pop_front();
        }
        done_.push_back({++id_, answer});
        return id_;
    }
    std::vector<Finished> collect() override {
        // Held answers stay queued, so letting go delivers them together in the order they were
        // sent.
        if (log_.hold) return {};
        std::vector<Finished> out(done_.begin(), done_.end());
        done_.clear();
        return out;
    }

private:
    Log& log_;
    std::deque<Finished> done_;
    int id_ = 0;
};

TEST(OnlineSave, WithoutAnAnswerTheLinkWaitsLongerEachTimeAndShowsNoBox) {
    struct Case {
        const char* name;
        HttpResponse failure;
        // Entry i is the time from send i to send i + 1, in seconds of the game's clock.
        std::vector<double> pauses;  // between the sends of the same request
        const char* line;
    };
    // With -1 as the last value of the failure the pauses double: 2, 4, 8, 16. With 30 there, each
    // pause is 30 s.
    const Case cases[] = {
        {"no network", {0, "", -1}, {2, 4, 8, 16}, "No connection to the server; trying again in 16 s"},
        {"a failing server", {503, "", -1}, {2, 4, 8, 16}, "The server is busy; trying again in 16 s"},
        {"a flood refused", {429, "{\"error\":\"Slow down.\"}", 30}, {30, 30, 30, 30}, "trying again in 30 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTransport::Log log;
        // Four failures and then a success make five sends, which leave four pauses to measure.
        for (int i = 0; i < 4; ++i) log.answers.push_back(c.failure);
        log.answers.push_back({201, json{{"code", "7KQ2-M9XD-ABCD-EFGH-JKLM-NPQR-STUV"}, {"player", "p1"}}.dump()});
        SceneOptions o;
        o.configIni = PastTheTutorial;
        o.server = "http://127.0.0.1:9";
        o.makeTransport = [&log](const std::string&) -> std::unique_ptr<HttpTransport> {
            return std::make_unique<ScriptedTransport>(log);
        };
        Scene s(o);
        // The calendar counts in days, so times 86400 gives seconds. It is the scene's clock, so
        // minutes of waiting pass as fast as frames can run. It is set once the scene exists and
        // before startUp() can send anything.
        log.now = [&s] { return s.session().platform.calendar().now() * 86400; };
        auto ui = std::make_unique<EmulatedSystemUi>();
        // Taken before the move: ownership passes to the platform, but the object stays where it
        // is.
        const EmulatedSystemUi& alerts = *ui;
        s.session().platform.setSystemUi(std::move(ui));
        s.startUp();
        showOnlineRow(s, "linkButton");
        s.ok("tap linkButton");
        s.ok("frames 60");
        // The first pause is 2 s for the two cases that double and 30 s for the one that names its
        // wait.
        EXPECT_TRUE(shows(s, "trying again in 2 s") || shows(s, "trying again in 30 s"));
        // The fourth send comes after three pauses: 2 + 4 + 8 = 14 s, or 3 × 30 = 90 s, both well
        // within 200 s.
        ASSERT_TRUE(framesUntil(s, [&] { return log.sent.size() == 4; }, 200 * 60, 0));
        s.ok("frames 1");
        EXPECT_TRUE(shows(s, c.line));
        ASSERT_TRUE(framesUntil(s, [&] { return link(s).linked(); }, 40 * 60, 0));
        // Once linked, the game may send other requests, so there can be more than five; only the
        // first five are measured.
        ASSERT_GE(log.sent.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(log.sent[i].second, "POST /v1/players");
            // The sends fall on frames, so a pause can be off by a few of them; 0.1 s is six
            // frames at 60 a second.
            EXPECT_NEAR(log.sent[i + 1].first - log.sent[i].first, c.pauses[i], 0.1) << "pause " << i;
        }
        EXPECT_TRUE(alerts.alerts().empty()) << "no box for a missing network";
    }
}

TEST(OnlineSave, AnAnswerForAForgeUnlinkedMeanwhileIsLetGo) {
    const std::string otherCode = "9WXY-9WXY-9WXY-9WXY-9WXY-9WXY-9WXY";
    // Answers go out in the order of sending: the new forge's code, then its save at version 5,
    // then "no save" for the forge linked afterwards.
    ScriptedTransport::Log log;
    log.answers.push_back({201, json{{"code", "7KQ2-M9XD-ABCD-EFGH-JKLM-NPQR-STUV"}, {"player", "p1"}}.dump()});
    log.answers.push_back({200, json{{"version", 5}, {"payload", {{"renown", 99}}}, {"renown", 99}}.dump()});
    log.answers.push_back({404, "{\"error\":\"No save yet.\"}"});
    SceneOptions o;
    o.configIni = PastTheTutorial;
    o.server = "http://127.0.0.1:9";
    o.makeTransport = [&log](const std::string&) -> std::unique_ptr<HttpTransport> {
        return std::make_unique<ScriptedTransport>(log);
    };
    Scene s(o);
    log.now = [&s] { return s.session().platform.calendar().now() * 86400; };
    s.startUp();
    showOnlineRow(s, "linkButton");
    s.ok("tap linkButton");
    // The wait stops right after the frame with the second send, so hold is set before another
    // frame can collect its answer.
    ASSERT_TRUE(framesUntil(s, [&] { return log.sent.size() == 2; }, 60, 0));
    // The first forge's save is on its way when the player leaves it for another.
    log.hold = true;
    ASSERT_TRUE(framesUntil(s, [&] { return count(s, "unlinkButton") == 1; }, 60, 0));
    s.ok("tap unlinkButton");
    ASSERT_TRUE(framesUntil(s, [&] { return count(s, "useCodeButton") == 1; }, 60, 0));
    s.ok("clipboard put " + otherCode);
    s.ok("tap useCodeButton");
    ASSERT_TRUE(framesUntil(s, [&] { return link(s).code() == otherCode; }, 60, 0));
    // The first forge's answer now arrives while the link already has the other code. Taken by
    // mistake, it would set the known version to 5.
    log.hold = false;
    s.ok("frames 30");
    EXPECT_EQ(link(s).knownVersion(), 0) << "the other forge has no save; the first one's was not taken for it";
    ASSERT_GE(log.sent.size(), 3u);
    // The third request is the other forge's own question for its save, which the script answers
    // with 404.
    EXPECT_EQ(log.sent[2].second, "GET /v1/save");
}

TEST(OnlineSave, AForgesCodeKeptByAnEarlierVersionBecomesItsUsersAloneAndStillLinks) {
    const std::string code = "7KQ2-M9XD-ABCD-EFGH-JKLM-NPQR-STUV", server = "http://127.0.0.1:9";
    ScriptedTransport::Log log;
    // No answer ever arrives, so nothing a server says can be the cause of a change to the file.
    log.hold = true;
    SceneOptions o;
    o.configIni = PastTheTutorial;
    o.server = server;
    o.makeTransport = [&log](const std::string&) -> std::unique_ptr<HttpTransport> {
        return std::make_unique<ScriptedTransport>(log);
    };
    Scene s(o);
    log.now = [&s] { return s.session().platform.calendar().now() * 86400; };
    s.startUp();
    // The file as an earlier version left it: readable by everyone on the machine.
    const std::filesystem::path file = s.dataDir() / "online.json";
    // Holds more than the code, so that a rewrite which kept the code alone would be noticed.
    const std::string kept = json{{"server", server}, {"code", code}, {"name", "Smith 1234"}, {"lastUpload", 2}}.dump();
    {
        std::ofstream out(file, std::ios::trunc);
        out << kept;
    }
    // Set explicitly, as the mode of a newly written file depends on the umask of the process.
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    s.relaunch();
    s.startUp();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // 077 selects the bits for group and others: 0644 leaves 044, an owner-only 0600 leaves 0.
    EXPECT_EQ(st.st_mode & 077, 0u) << "mode " << std::oct << (st.st_mode & 0777);
    EXPECT_EQ(link(s).code(), code);
    // Compared as parsed values, so the order of keys and the spacing may change.
    EXPECT_EQ(json::parse(readFile(file)), json::parse(kept)) << "what it held is kept whole";
    // Once owner-only it is left alone at the next start.
    const auto written = std::filesystem::last_write_time(file);
    const std::uint64_t inode = st.st_ino;
    s.relaunch();
    s.startUp();
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // A file replaced by a new one normally has another inode even if the time stamps are too
    // coarse to differ; the write time below covers writing in place.
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

// Answers by path: the board as given, no save yet, and 200 {} to the rest.
class BoardTransport final : public HttpTransport {
public:
    explicit BoardTransport(std::string board) : board_(std::move(board)) {}
    // Answering by path keeps the test independent of the order in which the link asks for the
    // save and the board.
    int send(const HttpRequest& r) override {
        const std::string what = r.method + " " + r.path;
        done_.push_back({++id_, what == "GET /v1/leaderboard" ? HttpResponse{200, board_}
                                : what == "GET /v1/save"      ? HttpResponse{404, "{\"error\":\"No save yet.\"}"}
                                                              : HttpResponse{200, "{}"}});
        return id_;
    }
    // Hands over the finished list and leaves an empty one, so each answer is delivered once.
    std::vector<Finished> collect() override { return std::exchange(done_, {}); }

private:
    std::string board_;
    std::vector<Finished> done_;
    int id_ = 0;
};

// Needs the whole text to match, unlike shows(), and returns null when nothing does. The pointer
// refers into the draw list, so use it before running more frames.
const DrawText* drawn(Scene& s, const std::string& text) {
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (const auto* t = std::get_if<DrawText>(&c); t && t->text == text) return t;
    return nullptr;
}

TEST(OnlineSave, TheLeaderboardOpensInTheGamesOwnBoxWithThePlayersRowMarked) {
    const std::string code = "7KQ2-M9XD-ABCD-EFGH-JKLM-NPQR-STUV", server = "http://127.0.0.1:9";
    struct Case {
        const char* name;
        long long myRank;
        std::size_t rows;
    };
    // At rank 14 the player is added below the ten, which makes 11 rows; at rank 3 the player is
    // one of the ten, and the separate "me" entry must not add a second row.
    for (const Case c : {Case{"below the top ten", 14, 11}, Case{"among them", 3, 10}}) {
        SCOPED_TRACE(c.name);
        json top = json::array();
        // Sends twelve, two more than the box may show. Rank 1 is "Smith 1001" with 99000 and rank
        // 11 is "Smith 1011", the first that must be left out.
        for (int rank = 1; rank <= 12; ++rank) {
            const std::string name = rank == c.myRank ? "Smith 4321" : "Smith " + std::to_string(1000 + rank);
            top.push_back({{"rank", rank}, {"name", name}, {"renown", 100000 - rank * 1000}});
        }
        const json me{{"rank", c.myRank}, {"name", "Smith 4321"}, {"renown", 100000 - c.myRank * 1000}};
        const std::string board = json{{"top", top}, {"me", me}, {"around", json::array()}}.dump();
        SceneOptions o;
        o.configIni = PastTheTutorial;
        o.server = server;
        o.makeTransport = [board](const std::string&) -> std::unique_ptr<HttpTransport> {
            return std::make_unique<BoardTransport>(board);
        };
        Scene s(o);
        s.startUp();
        {
            std::ofstream out(s.dataDir() / "online.json", std::ios::trunc);
            out << json{{"server", server}, {"code", code}, {"name", "Smith 4321"}}.dump();
        }
        // Starts again with the file just written, so the scene comes up linked without going
        // through the settings panel.
        s.relaunch();
        auto ui = std::make_unique<EmulatedSystemUi>();
        const EmulatedSystemUi& alerts = *ui;
        s.session().platform.setSystemUi(std::move(ui));
        s.startUp();
        ASSERT_TRUE(link(s).linked());
        s.ok("tap leaderboardButton");
        ASSERT_TRUE(framesUntil(s, [&] { return count(s, "leaderboardBox") == 1; }, 60, 0));
        s.ok("frames 2");
        EXPECT_TRUE(alerts.alerts().empty()) << "no plain alert";
        const LeaderboardBox* box = s.session().runtime.firstOf<LeaderboardBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->board().rows.size(), c.rows) << "the top ten, and the player's place when lower";
        EXPECT_TRUE(shows(s, "Renown leaderboard"));
        EXPECT_TRUE(shows(s, "#" + std::to_string(c.myRank)));
        EXPECT_TRUE(shows(s, wholeNumber(100000 - c.myRank * 1000)));
        EXPECT_FALSE(shows(s, "Smith 1011")) << "no eleventh of the top";
        const DrawText* mine = drawn(s, "Smith 4321");
        const DrawText* other = drawn(s, "Smith 1001");
        ASSERT_TRUE(mine && other);
        EXPECT_EQ(mine->font, "bold");
        EXPECT_EQ(other->font, "sans");
        // The band behind the player's row, and none behind another's.
        int bands = 0;
        // A marked rectangle across the player's row counts 1 and one elsewhere counts 100, so the
        // sum is 1 only for a single band in the right place; a misplaced one cannot pass for it.
        for (const DrawCommand& cmd : s.session().runtime.drawList().commands())
            if (const auto* r = std::get_if<DrawRect>(&cmd); r && r->outline == board_palette::Ember)
                bands += r->y < mine->y && r->y + r->h > mine->y ? 1 : 100;
        EXPECT_EQ(bands, 1);
        s.ok("tap okInfoButton");
        s.ok("frames 2");
        EXPECT_EQ(count(s, "leaderboardBox"), 0) << "its OK closes it";
        EXPECT_EQ(s.screen(), "smith");
    }
}

}  // namespace
}  // namespace ew::test
