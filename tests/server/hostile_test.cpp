/*
 * Sends the server too many, half-finished and unwelcome requests and checks that it refuses them
 * in a set way while still serving others. The parameterised tests build a scene with chosen
 * options and send their requests through it. The request limits last as long as the scene, so the
 * order and number of requests matter: one more or one less before a check can change its status.
 * Where an HTTP client would finish the request or the connection by itself, the tests use plain
 * sockets instead.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "tests/server/server_scene.h"

namespace ew::server::test {

namespace {

// Small limits that a test can use up. The first number is how many requests pass in a burst, as
// the tests below count them; the second is low enough that next to nothing comes back while a
// test runs, which keeps those counts exact.
ServiceOptions limited() {
    ServiceOptions o;
    o.perAddress = {40, 0.01};
    o.perPlayer = {8, 0.01};
    o.guesses = {5, 0.01};
    o.creations = {30, 0.01};
    return o;
}

// std::stoi throws when the header is missing or does not start with a number, so a refusal
// without a usable waiting time fails the test too.
int retryAfter(const httplib::Result& r) { return std::stoi(r->get_header_value("Retry-After")); }

}  // namespace

TEST_P(Server, ABurstOfGuessesFromOneAddressIsSlowed) {
    auto s = scene(limited());
    // Made before the guesses, so that a code known to be right can be tried once they are used
    // up.
    const std::string code = s->newCode();
    // Five different wrong codes, ending in 2222 to 2226, use up the five guesses allowed.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(s->send("GET", "/v1/save", "", "AAAA-BBBB-CCCC-DDDD-EEEE-FFFF-" + std::to_string(2222 + i))->status, 401);
    // Once the address has guessed too often, even a right code waits.
    for (const std::string& tried : {std::string("AAAA-BBBB-CCCC-DDDD-EEEE-FFFF-9999"), code}) {
        auto r = s->send("GET", "/v1/save", "", tried);
        ASSERT_EQ(r->status, 429);
        EXPECT_GE(retryAfter(r), 1);
        EXPECT_FALSE(bodyOf(r)["error"].get<std::string>().empty());
    }
}

TEST_P(Server, AFloodFromOneCodeOrOneAddressIsAnsweredWithRetryAfter) {
    auto s = scene(limited());
    const std::string code = s->newCode();
    int refused = 0;
    for (int i = 0; i < 12; ++i) {
        auto r = s->send("GET", "/v1/save", "", code);
        if (r->status == 429) {
            ++refused;
            EXPECT_GE(retryAfter(r), 1);
        } else {
            // The code is known but has no save yet, so 404 means that the request got past the
            // limits.
            EXPECT_EQ(r->status, 404);
        }
    }
    EXPECT_EQ(refused, 4);  // a burst of eight, then nothing
    // Another code from the same address still gets through, until the address's own bucket is empty.
    const std::string other = s->newCode();
    EXPECT_EQ(s->send("GET", "/v1/save", "", other)->status, 404);
    // The address may send 40 in a burst and has already used some of them, so these 40 empty its
    // bucket wherever it stood. Their answers are ignored, since the last of them may be refused.
    for (int i = 0; i < 40; ++i) s->send("GET", "/v1/health");
    // Sent without a code, so the refusal comes from the address and not from a player's bucket.
    auto r = s->send("GET", "/v1/leaderboard");
    EXPECT_EQ(r->status, 429);
    EXPECT_GE(retryAfter(r), 1);
}

TEST_P(Server, BehindAProxyEachClientAddressHasItsOwnBuckets) {
    ServiceOptions o = limited();
    o.behindProxy = true;
    auto s = scene(o);
    auto guess = [&](const std::string& forwarded) {
        return s->send("GET", "/v1/save", "", "AAAA-BBBB-CCCC-DDDD-EEEE-FFFF-GGGG", {{"X-Forwarded-For", forwarded}});
    };
    for (int i = 0; i < 5; ++i) ASSERT_EQ(guess("203.0.113.9")->status, 401);
    EXPECT_EQ(guess("203.0.113.9")->status, 429);
    // A client cannot escape by naming another address first: the proxy's last one counts.
    EXPECT_EQ(guess("198.51.100.1, 203.0.113.9")->status, 429);
    // This address was named first in the request just refused, yet alone it is let through: the
    // five guesses were counted against the other one.
    EXPECT_EQ(guess("198.51.100.1")->status, 401);
}

TEST_P(Server, OnlyConfiguredOriginsMayCallFromAPage) {
    ServiceOptions o = ServerScene::quiet();
    o.origins = {"https://play.example"};
    auto s = scene(o);
    auto r = s->send("GET", "/v1/health", "", "", {{"Origin", "https://play.example"}});
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
    r = s->send("OPTIONS", "/v1/save", "", "",
                {{"Origin", "https://play.example"}, {"Access-Control-Request-Method", "PUT"}});
    EXPECT_EQ(r->status, 204);
    // A browser sends the Authorization header from another origin's page only if the preflight
    // answer lists it, so without this a page could not present its code.
    EXPECT_NE(r->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    // The second begins with the allowed origin, so comparing only the start would let it in.
    // Browsers send "null" for a page without an origin of its own, such as a sandboxed frame.
    for (const char* origin : {"https://evil.example", "https://play.example.evil", "null"}) {
        SCOPED_TRACE(origin);
        r = s->send("GET", "/v1/health", "", "", {{"Origin", origin}});
        EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
        r = s->send("OPTIONS", "/v1/save", "", "", {{"Origin", origin}});
        EXPECT_EQ(r->status, 403);
        EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
    }
}

TEST_P(Server, ASlowClientIsCutOffAndOthersAreStillServed) {
    ServiceOptions o = ServerScene::quiet();
    o.readTimeoutSeconds = 1;
    auto s = scene(o);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(s->port()));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The blank line ends the headers and the length promises 1000 bytes, but only five follow, so
    // the server is left waiting for the other 995.
    const std::string part = "PUT /v1/save HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{\"rep";
    ASSERT_EQ(write(fd, part.data(), part.size()), static_cast<ssize_t>(part.size()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(s->send("GET", "/v1/health")->status, 200);
    // The server closes the half-sent request within its time-out.
    pollfd p{fd, POLLIN, 0};
    // Wakes when the server answers or closes the connection; after five seconds it gives up, so a
    // server that never lets go fails the test instead of hanging it.
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    char buffer[512];
    // Reads on until the stream ends, so an answer sent before the close is accepted as well.
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    close(fd);
    EXPECT_EQ(s->send("GET", "/v1/health")->status, 200);
}

// A burst of devices connecting while the server is busy waits in the queue
// instead of having its handshakes dropped.
TEST(ServerListening, ABurstOfConnectionsIsQueuedNotDropped) {
    httplib::Server server;
    server.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    // Port 0 lets the system pick a free port, which the call returns.
    const int port = bindServer(server, "127.0.0.1", 0);
    ASSERT_GT(port, 0);
    // Nothing accepts yet: every connection must wait in the queue.
    constexpr int Burst = 40;
    std::vector<int> sockets;
    for (int i = 0; i < Burst; ++i) {
        // Non-blocking, so connect returns at once and the system finishes the handshake on its
        // own; the outcome is read further down.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        sockets.push_back(fd);
    }
    // Long enough for handshakes on the same machine, but shorter than the second or so after
    // which a dropped one is usually sent again, so a retry cannot hide a drop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int connected = 0;
    for (int fd : sockets) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // A socket also becomes writable when its connection fails, so SO_ERROR has to be 0 before
        // it counts as connected.
        if (poll(&p, 1, 0) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) ++connected;
        close(fd);
    }
    EXPECT_EQ(connected, Burst);
}

TEST_P(Server, UnknownPathsAndMethodsGetASentence) {
    auto s = scene();
    // The last pair is a path that exists but does not take PUT; it gets the same 404 as an
    // unknown path.
    for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/v1/nothing"}, {"GET", "/../etc/passwd"}, {"PUT", "/v1/leaderboard"}}) {
        SCOPED_TRACE(method + " " + path);
        auto r = s->send(method, path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        EXPECT_FALSE(bodyOf(r)["error"].get<std::string>().empty());
    }
}

}  // namespace ew::server::test
