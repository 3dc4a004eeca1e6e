#pragma once
// A stand-in for the online service on loopback, speaking its HTTP API: new
// forges, one save per forge with versions (a write over a newer one refused
// with the newer one's description) and a best-score leaderboard.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace ew::test {

class FakeOnlineServer {
public:
    FakeOnlineServer();
    ~FakeOnlineServer();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    struct Forge {
        int version = 0;
        nlohmann::json payload;
        double best = -1;
        std::string name;
        int refused = 0;  // writes over a newer version
    };
    // The forge of a code as the game sends it, or an empty one.
    Forge forge(const std::string& code);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Forge> forges_;  // by normalised code
    int nextCode_ = 1;
};

}  // namespace ew::test
