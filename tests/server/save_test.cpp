/*
 * Drives the save endpoints of a running service over HTTP and checks what a client sees:
 * statuses, version numbers and stored payloads. Each test opens its own scene, takes a new
 * player's code, uploads while naming the version it means to replace, and reads the result back
 * through further requests. The last test lets two threads upload for one player, so the version
 * rule is also checked under real interleaving.
 */
#include <algorithm>

#include "tests/server/server_scene.h"

namespace ew::server::test {

namespace {

// replaces is the version the sender last read, with 0 for no save yet, so a first upload is
// put(0, ...) and creates version 1.
std::string put(std::int64_t replaces, const json& payload) {
    return json{{"replaces", replaces}, {"payload", payload}}.dump();
}

}  // namespace

TEST_P(Server, EachWriteNamesTheVersionItReplacesAndAWriteOverANewerOneIsRefused) {
    auto s = scene();
    const std::string code = s->newCode();
    auto r = s->send("PUT", "/v1/save", put(0, gamePayload(10)), code);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(bodyOf(r)["version"], 1);
    r = s->send("PUT", "/v1/save", put(1, gamePayload(25, 300)), code);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(bodyOf(r)["version"], 2);

    // A device that last saw version 1 (or none) is told about version 2.
    for (int stale : {0, 1, 5}) {
        // The match has to be exact: 5 is ahead of the stored 2 and is refused just as 0 and 1
        // are. The 409 carries the current save, so a device can compare without a second request.
        SCOPED_TRACE(stale);
        r = s->send("PUT", "/v1/save", put(stale, gamePayload(99)), code);
        ASSERT_EQ(r->status, 409);
        const json b = bodyOf(r);
        EXPECT_EQ(b["version"], 2);
        EXPECT_EQ(b["renown"], 25);
        EXPECT_EQ(b["payload"]["gold"], 300);
        EXPECT_TRUE(b["saved"].is_string());
        EXPECT_FALSE(b["error"].get<std::string>().empty());
    }
    r = s->send("GET", "/v1/save", "", code);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(bodyOf(r)["version"], 2);
    EXPECT_EQ(bodyOf(r)["renown"], 25);
    EXPECT_EQ(bodyOf(s->send("GET", "/v1/save/versions", "", code))["versions"].size(), 2u);
}

TEST_P(Server, TheLastTenVersionsAreKeptAndARestoredOneBecomesTheNewest) {
    auto s = scene();
    const std::string code = s->newCode();
    // Write v replaces version v and creates v + 1 with renown v * 10. Thirteen writes make
    // versions 1 to 13, of which 4 to 13 stay; version 4 came from v = 3, hence renown 30.
    for (int v = 0; v < 13; ++v)
        ASSERT_EQ(s->send("PUT", "/v1/save", put(v, gamePayload(v * 10)), code)->status, 200);
    json versions = bodyOf(s->send("GET", "/v1/save/versions", "", code))["versions"];
    ASSERT_EQ(versions.size(), 10u);
    EXPECT_EQ(versions.front()["version"], 13);
    EXPECT_EQ(versions.front()["renown"], 120);
    EXPECT_EQ(versions.back()["version"], 4);
    EXPECT_EQ(versions.back()["renown"], 30);

    // Restoring appends a copy and does not rewind: version 5 (v = 4, renown 40) comes back as
    // version 14. The new entry pushes out version 4, which leaves 5 to 14.
    auto r = s->send("POST", "/v1/save/restore", json{{"version", 5}}.dump(), code);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(bodyOf(r)["version"], 14);
    r = s->send("GET", "/v1/save", "", code);
    EXPECT_EQ(bodyOf(r)["version"], 14);
    EXPECT_EQ(bodyOf(r)["renown"], 40);
    versions = bodyOf(s->send("GET", "/v1/save/versions", "", code))["versions"];
    EXPECT_EQ(versions.size(), 10u);
    EXPECT_EQ(versions.back()["version"], 5);

    // Versions no longer kept, never made, or not numbers.
    for (const json& asked : {json(4), json(15), json(0), json("5"), json(2.5)}) {
        // 4 was in the list until the restore above pushed it out, and 15 is one past the newest
        // version.
        SCOPED_TRACE(asked.dump());
        r = s->send("POST", "/v1/save/restore", json{{"version", asked}}.dump(), code);
        EXPECT_TRUE(r->status == 404 || r->status == 400) << r->status;
    }
    EXPECT_EQ(bodyOf(s->send("GET", "/v1/save", "", code))["version"], 14);
}

TEST_P(Server, ThePayloadIsKeptAsTheGameLoadsIt) {
    auto s = scene();
    const std::string code = s->newCode();
    // Odd numbers are adjusted here, not refused: 12.75 is stored as 12, 250.5 as 250, and 1e300
    // is cut to the bound. Renown is stricter, as the next test expects 1e15 to be refused.
    json p = gamePayload(12.75, 250.5);
    p["material"] = "iron";
    p["gems"] = 1e300;
    ASSERT_EQ(s->send("PUT", "/v1/save", put(0, p), code)->status, 200);
    const json stored = bodyOf(s->send("GET", "/v1/save", "", code));
    EXPECT_EQ(stored["payload"]["renown"], 12);  // renown is a whole count
    EXPECT_EQ(stored["renown"], 12);
    EXPECT_EQ(stored["payload"]["gold"], 250);
    EXPECT_EQ(stored["payload"]["material"], "iron");
    EXPECT_EQ(stored["payload"]["gems"], 999'999'999'999.0);  // held to the bound of a count
    EXPECT_EQ(stored["payload"].size(), p.size());
}

// Each hostile body gets its status and sentence, and nothing is stored.
TEST_P(Server, HostileSavesAreRefusedAndNothingIsStored) {
    auto s = scene();
    const std::string code = s->newCode();
    ASSERT_EQ(s->send("PUT", "/v1/save", put(0, gamePayload(5)), code)->status, 200);
    // Both helpers name version 1, the current one, so a refusal cannot be a version conflict and
    // must come from the payload. The base renown of 500 differs from the stored 5, so an accepted
    // body would show in the checks after the loop.
    auto with = [](const char* key, const json& value) {
        json p = gamePayload(500);
        p[key] = value;
        return put(1, p);
    };
    auto without = [](const char* key) {
        json p = gamePayload(500);
        p.erase(key);
        return put(1, p);
    };
    json withExtraTop = json::parse(put(1, gamePayload(500)));
    withExtraTop["admin"] = true;
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"not JSON", "{\"replaces\": 1, \"payload\": {", 400},
        {"an array", "[1, 2]", 400},
        {"empty", "", 400},
        {"no payload", json{{"replaces", 1}}.dump(), 400},
        {"replaces a negative version", json{{"replaces", -1}, {"payload", gamePayload(1)}}.dump(), 400},
        {"replaces as text", json{{"replaces", "1"}, {"payload", gamePayload(1)}}.dump(), 400},
        {"payload not an object", json{{"replaces", 1}, {"payload", "gold=5"}}.dump(), 400},
        {"an extra request entry", withExtraTop.dump(), 422},
        {"an extra payload key", with("goldx", 5), 422},
        {"a newline in a key", with("gold\n[game]", 5), 422},
        {"brackets in a key", with("[stats]", 5), 422},
        {"a newline in a word", with("type", "knife\n[resources]\ngold=99"), 422},
        {"brackets in a word", with("material", "[iron]"), 422},
        {"a word of no vocabulary", with("grade", "Z"), 422},
        {"a number in a word entry", with("type", 3), 422},
        {"a word in a number entry", with("gold", "lots"), 422},
        {"a nested object", with("gold", json{{"a", 1}}), 422},
        {"null", with("gold", nullptr), 422},
        {"a negative renown", with("renown", -3), 422},
        {"a renown beyond the game's bound", with("renown", 1e15), 422},
        {"a renown as text", with("renown", "50"), 422},
        {"no renown", without("renown"), 422},
    };
    // 400 answers a body without the basic shape of a request, 422 a well-shaped one with entries
    // that are not accepted. The cases share one player, so a stored one would raise the version
    // below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = s->send("PUT", "/v1/save", c.body, code);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_FALSE(bodyOf(r)["error"].get<std::string>().empty());
    }
    const json stored = bodyOf(s->send("GET", "/v1/save", "", code));
    EXPECT_EQ(stored["version"], 1);
    EXPECT_EQ(stored["renown"], 5);
    EXPECT_EQ(bodyOf(s->send("GET", "/v1/save/versions", "", code))["versions"].size(), 1u);
}

TEST_P(Server, ABodyTooLargeIsRefusedUnread) {
    auto s = scene();
    const std::string code = s->newCode();
    json p = gamePayload(5);
    // 70 * 1024 is 71,680 characters in a single entry. The body is still well-formed JSON with
    // the usual keys, so its size is what earns the 413.
    p["type"] = std::string(70 * 1024, 'k');
    auto r = s->send("PUT", "/v1/save", put(0, p), code);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_FALSE(bodyOf(r)["error"].get<std::string>().empty());
    EXPECT_EQ(s->send("GET", "/v1/save", "", code)->status, 404);
}

}  // namespace ew::server::test

namespace ew::server::test {

// Two devices of one forge upload as the game does (only over a cloud copy of
// no more renown, naming the version they read): every write either lands on
// the version it named or is refused, so renown never falls from one version
// to the next.
TEST_P(Server, TwoDevicesRacingNeverOverwriteTheHigherRenown) {
    auto s = scene();
    const std::string code = s->newCode();
    // Guards stored and refused, which both threads change. The requests stay outside the lock,
    // since holding it across GET and PUT would remove the race.
    std::mutex mutex;
    std::vector<std::pair<std::int64_t, double>> stored;
    int refused = 0;
    auto device = [&](double step) {
        double renown = 0;
        for (int i = 0; i < 150; ++i) {
            renown += step;
            const json cloud = bodyOf(s->send("GET", "/v1/save", "", code));
            // Before the first save lands there is no version to read, so 0 is named. If this
            // device reads version 7 and the other then stores 8, the PUT below still names 7 and
            // gets a 409.
            const std::int64_t version = cloud.contains("version") ? cloud["version"].get<std::int64_t>() : 0;
            if (cloud.contains("renown") && cloud["renown"].get<double>() > renown) continue;
            auto r = s->send("PUT", "/v1/save", json{{"replaces", version}, {"payload", gamePayload(renown)}}.dump(), code);
            std::lock_guard lock(mutex);
            if (r->status == 200) stored.emplace_back(bodyOf(r)["version"], renown);
            else if (r->status == 409) ++refused;
            else ADD_FAILURE() << r->status;
        }
    };
    std::thread a(device, 1.0), b(device, 3.0);
    a.join();
    b.join();
    // Results are recorded after the reply arrives, so their order may differ from that of the
    // versions. Once sorted they must run 1, 2, 3 without a break: a repeated number would mean
    // that two writes both claimed one version.
    std::sort(stored.begin(), stored.end());
    ASSERT_FALSE(stored.empty());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].first, static_cast<std::int64_t>(i + 1));
        if (i > 0) {
            EXPECT_GE(stored[i].second, stored[i - 1].second) << "version " << stored[i].first;
        }
    }
    const json last = bodyOf(s->send("GET", "/v1/save", "", code));
    EXPECT_EQ(last["version"], stored.back().first);
    EXPECT_EQ(last["renown"], stored.back().second);
    // The number of collisions depends on timing, so it is reported and not checked.
    RecordProperty("refused", refused);
}

}  // namespace ew::server::test
