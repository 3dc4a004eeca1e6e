#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/service.h"

namespace ew::server::test {

using nlohmann::json;

// The backends every scene runs against; "postgres" needs
// EW_TEST_POSTGRES_URL (scripts/with-postgres.sh sets it).
std::vector<std::string> backends();

// A payload as the game builds it for a new player's file: every cloud entry,
// -1 for the absent ones, with the given renown and gold.
json gamePayload(double renown, double gold = 100);

// A running service on a loopback port of its own over a fresh database.
class ServerScene {
public:
    ServerScene(const std::string& backend, ServiceOptions options = quiet());
    ~ServerScene();

    static ServiceOptions quiet();  // no limits, so only the scenes about limits meet them

    httplib::Result send(const std::string& method, const std::string& path, const std::string& body = "",
                         const std::string& code = "", httplib::Headers headers = {});
    // A new player's code.
    std::string newCode();
    int port() const { return port_; }
    std::vector<std::string> logLines();
    Storage& storage() { return *storage_; }

private:
    std::string dir_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Service> service_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// A parameterised suite: each test runs against each backend, skipped with
// a message where that backend is not there.
class Server : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    std::unique_ptr<ServerScene> scene(ServiceOptions options = ServerScene::quiet()) {
        return std::make_unique<ServerScene>(GetParam(), std::move(options));
    }
};

json bodyOf(const httplib::Result& r);

}  // namespace ew::server::test
