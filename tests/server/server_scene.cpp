/*
 * Starts a real HTTP service on a loopback port for one test and takes it down afterwards. The
 * constructor prepares a fresh database, opens the storage, builds the service on it and listens
 * on a thread of its own; the destructor undoes this in an order that matters. Requests go through
 * send(), and bodyOf() turns replies into JSON.
 */
#include "tests/server/server_scene.h"

#include <pqxx/pqxx>

#include <cstdlib>
#include <filesystem>

#include "core/cloud_payload.h"
#include "core/save_keys.h"

namespace ew::server::test {

namespace {

const char* postgresUrl() { return std::getenv("EW_TEST_POSTGRES_URL"); }

}  // namespace

std::vector<std::string> backends() { return {"sqlite", "postgres"}; }

json gamePayload(double renown, double gold) {
    json p = json::object();
    // Walking the game's own key table keeps the payload in step with it; the three entries set
    // after the loop replace their placeholders.
    for (const SaveKey& k : save::keys()) {
        if (!k.inCloud) continue;
        if (k.isText()) p[std::string(k.cloudKey())] = "-1";
        else p[std::string(k.cloudKey())] = k.cloudAbsent;
    }
    p["renown"] = renown;
    p["gold"] = gold;
    p["type"] = "knife";
    return p;
}

ServiceOptions ServerScene::quiet() {
    ServiceOptions o;
    o.limits = false;
    return o;
}

ServerScene::ServerScene(const std::string& backend, ServiceOptions options) {
    if (backend == "postgres") {
        {
            // Scenes on PostgreSQL share one database, so each drops the tables of the one before.
            // Without the commit the transaction would roll back.
            pqxx::connection c(postgresUrl());
            pqxx::work w(c);
            w.exec("DROP TABLE IF EXISTS players, saves, scores");
            w.commit();
        }
        storage_ = openStorage(postgresUrl());
    } else {
        dir_ = std::filesystem::temp_directory_path() / ("ew-server-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        storage_ = openStorage(dir_ + "/server.db");
    }
    // The caller's sink is copied before options.log is replaced, so both receive each line. It
    // runs with logMutex_ held and so must not call logLines().
    auto sink = options.log;
    options.log = [this, sink](const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
        if (sink) sink(line);
    };
    service_ = std::make_unique<Service>(*storage_, std::move(options));
    service_->install(server_);
    port_ = bindServer(server_, "127.0.0.1", 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The listening thread has to end before the storage goes, and the storage has to close before its
// folder is deleted.
ServerScene::~ServerScene() {
    server_.stop();
    thread_.join();
    storage_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

// Each call has its own client, so several threads may send at once. A method not named here goes
// out as POST.
httplib::Result ServerScene::send(const std::string& method, const std::string& path, const std::string& body,
                                  const std::string& code, httplib::Headers headers) {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(10);
    if (!code.empty()) headers.emplace("Authorization", "Sync " + code);
    if (method == "GET") return c.Get(path, headers);
    if (method == "PUT") return c.Put(path, headers, body, "application/json");
    if (method == "OPTIONS") return c.Options(path, headers);
    return c.Post(path, headers, body, "application/json");
}

std::string ServerScene::newCode() {
    auto r = send("POST", "/v1/players");
    EXPECT_EQ(r->status, 201);
    return bodyOf(r)["code"].get<std::string>();
}

std::vector<std::string> ServerScene::logLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

void Server::SetUp() {
    // Skipping in SetUp keeps the test body from running, so scene() never opens a connection with
    // a null URL.
    if (GetParam() == "postgres" && !postgresUrl())
        GTEST_SKIP() << "no PostgreSQL here: run under scripts/with-postgres.sh (make test does)";
}

json bodyOf(const httplib::Result& r) {
    // A request that got no reply gives a null value. Text that is not JSON gives a discarded
    // value, because exceptions are turned off in the parse.
    if (!r) return json();
    return json::parse(r->body, nullptr, false);
}

}  // namespace ew::server::test
