#pragma once
// The game's online service itself, on SQLite in a temporary folder, serving
// on loopback for the length of a test.
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/harness.h"

namespace httplib {
class Server;
}
namespace ew::server {
class Storage;
class Service;
}  // namespace ew::server

namespace ew::test {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // What the service holds for a code, asked as a device would.
    struct Forge {
        int version = 0;  // 0: no save
        nlohmann::json payload;
        double best = -1;  // -1: not on the leaderboard
        std::string name;
    };
    Forge forge(const std::string& code) const;

private:
    TempDir dir_;
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<server::Service> service_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace ew::test
