/*
 * Runs the online service inside the test's own process and asks it questions over HTTP. The
 * constructor opens the storage, installs the routes, binds a port and then serves on a thread of
 * its own; it returns once the server is running. Queries work until the destructor stops that
 * thread.
 */
#include "tests/loopback_server.h"

#include <chrono>
#include <httplib.h>

#include "server/service.h"
#include "server/storage.h"

namespace ew::test {

using nlohmann::json;

LoopbackServer::LoopbackServer()
    : storage_(server::openStorage((dir_.path() / "forges.sqlite").string())),
      http_(std::make_unique<httplib::Server>()) {
    service_ = std::make_unique<server::Service>(*storage_, server::ServiceOptions{});
    service_->install(*http_);
    // Port 0 asks for any free port, and the one obtained is kept for url.
    port_ = server::bindServer(*http_, "127.0.0.1", 0);
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // The stop must come before the join, which waits for the listening call to return.
    http_->stop();
    thread_.join();
}

LoopbackServer::Forge LoopbackServer::forge(const std::string& code) const {
    Forge f;
    httplib::Client client(url());
    const httplib::Headers auth{{"Authorization", "Sync " + code}};
    // A failed request leaves version at 0, just as a code without a save does.
    if (auto r = client.Get("/v1/save", auth); r && r->status == 200) {
        const json doc = json::parse(r->body);
        f.version = doc["version"];
        f.payload = doc["payload"];
    }
    if (auto r = client.Get("/v1/leaderboard", auth); r && r->status == 200) {
        const json doc = json::parse(r->body);
        // Without an entry of its own the code keeps best at -1.
        if (doc["me"].is_object()) {
            f.best = doc["me"]["renown"];
            f.name = doc["me"]["name"];
        }
    }
    return f;
}

}  // namespace ew::test
