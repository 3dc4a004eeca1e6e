#include "tests/fake_online_server.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <httplib.h>

namespace ew::test {

using nlohmann::json;

namespace {

// Map keys have this form, so "7kq2-m9xd" and "7KQ2M9XD" are the same code. The cast matters
// because toupper is undefined for negative char values.
std::string normalised(std::string code) {
    std::erase_if(code, [](char c) { return c == '-' || c == ' '; });
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

FakeOnlineServer::FakeOnlineServer() : server_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *server_;
    // The forge a request's code names, or null after answering 401.
    auto forgeOf = [this](const httplib::Request& req, httplib::Response& res) -> Forge* {
        const std::string header = req.get_header_value("Authorization");
        // rfind at position 0 tests only for the prefix, whose 5 characters are then cut off. The
        // caller must already hold the mutex and keep it while using the pointer.
        const auto it = header.rfind("Sync ", 0) == 0 ? forges_.find(normalised(header.substr(5))) : forges_.end();
        if (it != forges_.end()) return &it->second;
        answer(res, 401, {{"error", "This code is not known."}});
        return nullptr;
    };
    s.Post("/v1/players", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        // 28 symbols of the code's alphabet, different for each forge.
        std::string code = "7KQ2M9XDABCDEFGHJKLMNPQRST";
        const std::string n = std::to_string(nextCode_++);
        // Player 1 gets B and one Z of padding, player 12 gets BC and none; no digit maps to Z, so
        // the two cannot collide.
        for (char c : n) code += "ABCDEFGHJK"[c - '0'];
        code += std::string(28 - code.size(), 'Z');
        forges_[code] = {};
        answer(res, 201, {{"code", code.substr(0, 4) + "-" + code.substr(4)}, {"player", "p" + n}});
    });
    s.Get("/v1/save", [this, forgeOf](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        Forge* f = forgeOf(req, res);
        if (!f) return;
        // Version 0 means nothing is stored; leaving here also keeps value() off a null payload,
        // where it would throw.
        if (f->version == 0) return answer(res, 404, {{"error", "No save yet."}});
        answer(res, 200, {{"version", f->version}, {"payload", f->payload}, {"renown", f->payload.value("renown", 0.0)},
                          {"saved", "2026-03-10T14:30:00Z"}});
    });
    s.Put("/v1/save", [this, forgeOf](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        Forge* f = forgeOf(req, res);
        if (!f) return;
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body["replaces"].is_number_integer() || !body["payload"].is_object())
            return answer(res, 400, {{"error", "Malformed."}});
        // With version 3 stored, a write replacing 3 makes version 4; a second one still replacing
        // 3 then gets 409 and leaves the save as it was.
        if (body["replaces"].get<int>() != f->version) {
            ++f->refused;
            return answer(res, 409, {{"error", "A newer save is stored."}, {"version", f->version},
                                     {"renown", f->payload.value("renown", 0.0)}, {"payload", f->payload},
                                     {"saved", "2026-03-10T14:30:00Z"}});
        }
        f->payload = body["payload"];
        answer(res, 200, {{"version", ++f->version}});
    });
    s.Post("/v1/leaderboard", [this, forgeOf](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        Forge* f = forgeOf(req, res);
        if (!f) return;
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body["name"].is_string() || !body["renown"].is_number())
            return answer(res, 400, {{"error", "Malformed."}});
        f->name = body["name"];
        // The name follows the latest post, the score only rises: 50 and then 30 leaves 50.
        f->best = std::max(f->best, body["renown"].get<double>());
        answer(res, 200, {{"best", f->best}, {"rank", 1}});
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so url() holds once the constructor returns.
    thread_ = std::thread([&s] { s.listen_after_bind(); });
    while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeOnlineServer::~FakeOnlineServer() {
    // Makes the listening call return; without it the join would wait forever.
    server_->stop();
    thread_.join();
}

FakeOnlineServer::Forge FakeOnlineServer::forge(const std::string& code) {
    std::lock_guard lock(mutex_);
    const auto it = forges_.find(normalised(code));
    return it == forges_.end() ? Forge{} : it->second;
}

}  // namespace ew::test
