#pragma once
#include <functional>
#include <string>
#include <vector>

#include "server/rate_limit.h"
#include "server/storage.h"

namespace httplib {
class Server;
struct Request;
}

namespace ew::server {

struct Bucket {
    double burst;
    double perSecond;
};

struct ServiceOptions {
    // Origins a browser page may call from ("https://play.example"); none: no CORS.
    std::vector<std::string> origins;
    bool limits = true;
    // The client's address is the last one of X-Forwarded-For, set by a proxy in front.
    bool behindProxy = false;
    Bucket perAddress{120, 40};   // every request from one address
    Bucket perPlayer{30, 3};      // every request made with one code
    Bucket guesses{10, 0.2};      // unknown codes from one address
    Bucket creations{10, 0.5};    // new players from one address
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    // One line per request: method, path and status, nothing else.
    std::function<void(const std::string&)> log;
};

// Binds the server to host:port (0: a free port) with a queue of waiting
// connections long enough for a burst of devices; the port, or -1.
int bindServer(httplib::Server& server, const std::string& host, int port);

// The HTTP API over a storage: installs its routes, limits, time-outs and
// error answers on a server.
class Service {
public:
    Service(Storage& storage, ServiceOptions options);
    void install(httplib::Server& server);

    struct Handlers;

private:
    std::string clientAddress(const httplib::Request& req) const;
    Storage& storage_;
    ServiceOptions options_;
    RateLimiter perAddress_, perPlayer_, guesses_, creations_;
};

}  // namespace ew::server
