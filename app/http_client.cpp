#include "app/http_client.h"

#include <charconv>
#include <httplib.h>

namespace ew::app {

namespace {

HttpResponse perform(httplib::Client& client, const HttpRequest& r) {
    httplib::Headers headers;
    if (!r.authorization.empty()) headers.emplace("Authorization", r.authorization);
    httplib::Result result = r.method == "GET"   ? client.Get(r.path, headers)
                             : r.method == "PUT" ? client.Put(r.path, headers, r.body, "application/json")
                                                 : client.Post(r.path, headers, r.body, "application/json");
    HttpResponse out;
    if (!result) return out;
    out.status = result->status;
    out.body = result->body;
    const std::string after = result->get_header_value("Retry-After");
    double seconds = 0;
    if (!after.empty() && std::from_chars(after.data(), after.data() + after.size(), seconds).ec == std::errc{})
        out.retryAfterSeconds = seconds;
    return out;
}

}  // namespace

ThreadedHttpTransport::ThreadedHttpTransport(std::string server)
    : server_(std::move(server)), worker_([this] { work(); }) {}

ThreadedHttpTransport::~ThreadedHttpTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

int ThreadedHttpTransport::send(const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    waiting_.emplace_back(id, request);
    wake_.notify_all();
    return id;
}

std::vector<HttpTransport::Finished> ThreadedHttpTransport::collect() {
    std::lock_guard lock(mutex_);
    std::vector<Finished> out;
    out.swap(finished_);
    return out;
}

void ThreadedHttpTransport::work() {
    httplib::Client client(server_);
    client.set_connection_timeout(ConnectSeconds, 0);
    client.set_read_timeout(ReadSeconds, 0);
    client.set_write_timeout(ReadSeconds, 0);
    for (;;) {
        std::pair<int, HttpRequest> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        HttpResponse response = perform(client, next.second);
        std::lock_guard lock(mutex_);
        finished_.push_back({next.first, std::move(response)});
    }
}

}  // namespace ew::app
