#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http_transport.h"

namespace ew::app {

// Requests to one server on a worker thread of their own, so a slow or
// missing network never holds a frame. The client itself is a module
// (http_session.h) loaded with the first request.
class ThreadedHttpTransport final : public HttpTransport {
public:
    static constexpr int ConnectSeconds = 5, ReadSeconds = 15;
    explicit ThreadedHttpTransport(std::string server);
    ~ThreadedHttpTransport() override;

    int send(const HttpRequest& request) override;
    std::vector<Finished> collect() override;

private:
    void work();

    std::string server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<int, HttpRequest>> waiting_;
    std::vector<Finished> finished_;
    int nextId_ = 1;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace ew::app
