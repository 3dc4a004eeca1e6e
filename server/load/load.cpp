// edgewright-server-load: measures the service and tries its faults, on loopback.
//   load URL[,URL...] THREADS SECONDS   players uploading and posting scores; throughput, p50, p99
//   race URL ROUNDS                     two devices of one player racing uploads
//   kill SERVER DB ROUNDS               kill -9 during writes, restart, check every save whole
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "core/save_keys.h"

extern char** environ;

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A whole save: each cloud key at a filler value, with the two amounts the tests follow written
// last. The keys come from the table checkPayload reads, so none of them is refused as unknown,
// and the renown it demands is there.
json payload(double renown, double gold) {
    json p = json::object();
    for (const ew::SaveKey& k : ew::save::keys()) {
        if (!k.inCloud) continue;
        if (k.isText()) p[std::string(k.cloudKey())] = "-1";
        else p[std::string(k.cloudKey())] = k.cloudAbsent;
    }
    p["renown"] = renown;
    p["gold"] = gold;
    return p;
}

struct Url {
    std::string host;
    int port;
};

Url parseUrl(const std::string& u) {
    const auto colon = u.rfind(':');
    std::string host = u.substr(0, colon);
    if (host.starts_with("http://")) host = host.substr(7);
    return Url{host, std::stoi(u.substr(colon + 1))};
}

httplib::Headers auth(const std::string& code) { return {{"Authorization", "Sync " + code}}; }

// Makes a player and returns the sync code that auth() sends from then on. Throws unless the
// answer is 201, as no test can go on without a player.
std::string newPlayer(httplib::Client& c) {
    auto r = c.Post("/v1/players", "", "application/json");
    if (!r || r->status != 201) throw std::runtime_error("cannot make a player");
    return json::parse(r->body)["code"];
}

// Rounds the position down: of 4 values, q 0.5 gives 0.5 x 3 = 1.5, so index 1, the second
// smallest. nth_element reorders `v` but loses nothing, so the same vector can be asked again for
// another q. Empty gives 0.
double percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// Each thread plays its own players in turn, each visit the game's sync: the
// cloud copy read, an upload over it, a score posted, as fast as answers come.
int load(const std::vector<Url>& urls, int threads, double seconds) {
    const int playersPerThread = 8;
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<long> failures{0}, refusals{0};
    std::map<std::string, long> failedBy;
    std::vector<std::thread> workers;
    // One end for all the threads, with half a second added for the pause each makes before its
    // first request.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds + 0.5);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Threads take the URLs in turn: with 2 URLs, threads 0, 2 and 4 call the first and 1
            // and 3 the second.
            const Url& u = urls[static_cast<std::size_t>(t) % urls.size()];
            // A new connection a request, as phones syncing every two minutes make.
            httplib::Client c(u.host, u.port);
            c.set_read_timeout(10);
            // Version 0 stands for no save yet, which is what a first upload names in `replaces`.
            struct P { std::string code; std::int64_t version = 0; double renown = 0; };
            std::vector<P> players;
            for (int i = 0; i < playersPerThread; ++i) players.push_back(P{newPlayer(c)});
            std::vector<double> mine;
            const auto start = Clock::now() + std::chrono::milliseconds(500);
            std::this_thread::sleep_until(start);
            // Runs one request and keeps its time in `mine`, this thread's own vector, so timing
            // needs no lock. A 404 is a player without a save and a 409 a version conflict; both
            // are proper answers and not failures.
            auto timed = [&](auto&& call) {
                const auto t0 = Clock::now();
                auto r = call();
                if (t0 >= start) mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!r || (r->status != 200 && r->status != 404 && r->status != 409)) {
                    ++failures;
                    std::lock_guard lock(mutex);
                    ++failedBy[r ? std::to_string(r->status) : httplib::to_string(r.error())];
                }
                if (r && r->status == 409) ++refusals;
                return r;
            };
            for (std::size_t i = 0; Clock::now() < end; ++i) {
                P& p = players[i % players.size()];
                auto g = timed([&] { return c.Get("/v1/save", auth(p.code)); });
                // After a 404 or a failure the version last known stays, 0 for a new player.
                if (g && g->status == 200) p.version = json::parse(g->body)["version"];
                p.renown += 3;
                const std::string body = json{{"replaces", p.version}, {"payload", payload(p.renown, 100 + p.renown)}}.dump();
                auto w = timed([&] { return c.Put("/v1/save", auth(p.code), body, "application/json"); });
                if (w && w->status == 200) p.version = json::parse(w->body)["version"];
                timed([&] { return c.Post("/v1/leaderboard", auth(p.code),
                                          json{{"name", "Load Smith"}, {"renown", p.renown}}.dump(), "application/json"); });
            }
            // Merged once, at the thread's end; the totals are read without the lock only after
            // the joins below.
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& w : workers) w.join();
    const double n = static_cast<double>(latencies.size());
    const double p50 = percentile(latencies, 0.5), p99 = percentile(latencies, 0.99);
    std::printf("threads %d  requests %.0f  per second %.0f  p50 %.2f ms  p99 %.2f ms  failures %ld",
                threads, n, n / seconds, p50, p99, failures.load());
    for (const auto& [what, count] : failedBy) std::printf(" (%s: %ld)", what.c_str(), count);
    std::printf("  conflicts %ld\n", refusals.load());
    return failures.load() == 0 ? 0 : 1;
}

// Two devices of one player, each with its own renown, each uploading only
// over a cloud copy of no more renown (the game's rule), naming the version
// it read. Every stored version is checked afterwards: renown never falls.
int race(const Url& u, int rounds) {
    httplib::Client setup(u.host, u.port);
    const std::string code = newPlayer(setup);
    std::mutex mutex;
    std::vector<std::pair<std::int64_t, double>> stored;
    std::atomic<long> refused{0}, skipped{0}, failed{0};
    auto device = [&](int seed) {
        httplib::Client c(u.host, u.port);
        c.set_keep_alive(true);
        std::mt19937 random(static_cast<unsigned>(seed));
        double renown = 0;
        for (int i = 0; i < rounds; ++i) {
            renown += static_cast<double>(random() % 5);
            auto g = c.Get("/v1/save", auth(code));
            std::int64_t version = 0;
            double cloud = 0;
            if (g && g->status == 200) {
                const json b = json::parse(g->body);
                version = b["version"];
                cloud = b["renown"];
            }
            // Equal renown still uploads. A device left behind skips the round but keeps its
            // gains, and so may overtake later.
            if (cloud > renown) {
                ++skipped;
                continue;
            }
            const std::string body = json{{"replaces", version}, {"payload", payload(renown, 0)}}.dump();
            auto w = c.Put("/v1/save", auth(code), body, "application/json");
            // Only a 200 proves a version stored, so only then is it noted with the renown sent. A
            // 409 means the other device wrote between this one's read and its upload.
            if (w && w->status == 200) {
                std::lock_guard lock(mutex);
                stored.emplace_back(json::parse(w->body)["version"], renown);
            } else if (w && w->status == 409) {
                ++refused;
            } else {
                ++failed;
            }
        }
    };
    std::thread a(device, 1), b(device, 2);
    a.join();
    b.join();
    // By version, as the threads may have noted theirs in another order than the server stored
    // them.
    std::sort(stored.begin(), stored.end());
    long fell = 0, gaps = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // A new player's versions must run 1, 2, 3 without a hole. After a hole each later version
        // counts as well: 1, 2, 4, 5 gives two.
        if (stored[i].first != static_cast<std::int64_t>(i + 1)) ++gaps;
        if (i > 0 && stored[i].second < stored[i - 1].second) ++fell;
    }
    std::printf("rounds %d x2  stored %zu  refused 409 %ld  not uploaded (cloud higher) %ld  failed %ld  "
                "versions out of order %ld  renown fell %ld\n",
                rounds, stored.size(), refused.load(), skipped.load(), failed.load(), gaps, fell);
    return fell == 0 && gaps == 0 && failed == 0 ? 0 : 1;
}

pid_t startServer(const std::string& server, const std::string& db, int port) {
    const std::string p = std::to_string(port);
    // Only borrows the strings' characters, so `p` must live until posix_spawn returns; the null
    // ends the list.
    std::vector<const char*> argv{server.c_str(), "--db", db.c_str(), "--port", p.c_str(), "--no-limits", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // What the server writes to descriptor 2, its log, is thrown away, so it doesn't mix with the
    // results.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    posix_spawn(&pid, server.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the health answer; the milliseconds it took, or -1.
double untilHealthy(const Url& u) {
    const auto t0 = Clock::now();
    httplib::Client c(u.host, u.port);
    // A tenth of a second at most to connect, so one stuck attempt can't use up the 10 seconds.
    c.set_connection_timeout(0, 100'000);
    while (Clock::now() - t0 < std::chrono::seconds(10)) {
        if (auto r = c.Get("/v1/health"); r && r->status == 200)
            return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

// Writes a player's saves in a loop (renown = version, gold = 7 x version)
// while the server is killed at a random moment; after each restart the newest
// save must be whole: the last acknowledged version or the one in flight, its
// payload matching its version.
int kill(const std::string& server, const std::string& db, int rounds) {
    const Url u{"127.0.0.1", 18990};
    pid_t pid = startServer(server, db, u.port);
    if (untilHealthy(u) < 0) return 1;
    httplib::Client setup(u.host, u.port);
    const std::string code = newPlayer(setup);
    std::mt19937 random(7);
    std::int64_t acknowledged = 0;
    long torn = 0, lost = 0;
    std::vector<double> restarts;
    for (int round = 0; round < rounds; ++round) {
        std::atomic<bool> stop{false};
        std::atomic<std::int64_t> acked{acknowledged};
        std::thread writer([&] {
            httplib::Client c(u.host, u.port);
            c.set_keep_alive(true);
            while (!stop) {
                // Each upload names the version before it, and its amounts follow from its own:
                // version 6 carries renown 6 and gold 42.
                const std::int64_t v = acked + 1;
                const std::string body = json{{"replaces", v - 1}, {"payload", payload(double(v), 7.0 * double(v))}}.dump();
                auto r = c.Put("/v1/save", auth(code), body, "application/json");
                // No answer: the server died with this upload in flight, so `acked` stays as it is
                // and the save may or may not have been stored.
                if (!r) break;
                if (r->status == 200) acked = v;
                else if (r->status == 409) acked = json::parse(r->body)["version"].get<std::int64_t>();
            }
        });
        // From 2 to just under 22 ms. The fixed seed above gives the same delays on each run.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ::kill(pid, SIGKILL);
        // Reaps the process, so it is surely gone before the next one takes its port and database.
        waitpid(pid, nullptr, 0);
        stop = true;
        writer.join();
        pid = startServer(server, db, u.port);
        const double ms = untilHealthy(u);
        if (ms < 0) return 1;
        restarts.push_back(ms);
        httplib::Client c(u.host, u.port);
        auto r = c.Get("/v1/save", auth(code));
        if (!r || r->status != 200) {
            // Without a save there is a loss only if one was acknowledged; the kill may have come
            // before the first.
            if (acked > 0) ++lost;
            continue;
        }
        const json b = json::parse(r->body);
        const std::int64_t v = b["version"];
        // With 5 acknowledged, 5 is right and so is 6, stored just before the kill cut off its
        // answer. A 4 has lost a save the client was told is stored.
        if (v != acked && v != acked + 1) ++lost;
        if (b["renown"] != double(v) || b["payload"]["renown"] != double(v) || b["payload"]["gold"] != 7.0 * double(v)) ++torn;
        acknowledged = v;
    }
    ::kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::sort(restarts.begin(), restarts.end());
    std::printf("kills %d  last version %lld  torn %ld  lost or ahead %ld  restart to first answer p50 %.1f ms  max %.1f ms\n",
                rounds, static_cast<long long>(acknowledged), torn, lost, percentile(restarts, 0.5), restarts.back());
    return torn == 0 && lost == 0 ? 0 : 1;
}

std::vector<Url> urlsOf(const std::string& list) {
    std::vector<Url> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(parseUrl(item));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a server just killed must come back as an error, not end this program by signal.
    signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 4 && a[0] == "load") return load(urlsOf(a[1]), std::stoi(a[2]), std::stod(a[3]));
        if (a.size() == 3 && a[0] == "race") return race(parseUrl(a[1]), std::stoi(a[2]));
        if (a.size() == 4 && a[0] == "kill") return kill(a[1], a[2], std::stoi(a[3]));
    } catch (const std::exception& e) {
        std::cerr << "edgewright-server-load: " << e.what() << '\n';
        return 1;
    }
    // Reached when the mode or the number of arguments doesn't fit; 2 tells this from a failed
    // test's 1.
    std::cerr << "usage: edgewright-server-load load URL[,URL...] THREADS SECONDS | race URL ROUNDS | "
                 "kill SERVER DB ROUNDS\n";
    return 2;
}
