#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ew {

// One request to the game's online service, its path under the server's address.
struct HttpRequest {
    std::string method, path, body;
    std::string authorization;  // the whole header value; empty: none
};

// status 0: no answer at all (no network, refused, timed out).
struct HttpResponse {
    int status = 0;
    std::string body;
    double retryAfterSeconds = -1;  // from Retry-After; -1 when absent
};

// Sends requests off the frame: the desktop's worker thread, the page's fetch,
// a test's fake. Finished ones are collected between frames, in the order sent.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Returns an identifier above 0 that the finished answer carries.
    virtual int send(const HttpRequest& request) = 0;
    struct Finished {
        int id = 0;
        HttpResponse response;
    };
    virtual std::vector<Finished> collect() = 0;
};

}  // namespace ew
