/*
 * Callers queue requests with send and pick up answers with collect, while one worker thread
 * performs them one at a time, in the order sent. The mutex guards both queues, the id counter and
 * the stop flag, and is released during the network call so that callers do not wait on the
 * server. The worker also loads the client module and owns the session, which ends with its
 * thread.
 */
#include "app/http_client.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>

#include "app/http_session.h"

namespace ew::app {

namespace {

using OpenSession = HttpSession* (*)(const char*, int, int);

// Loaded once, from beside the program first, and kept for the process's life.
OpenSession loadSessions() {
    static const OpenSession open = []() -> OpenSession {
        std::string beside;
        if (char* base = SDL_GetBasePath()) {
            beside = std::string(base) + EW_HTTP_MODULE;
            SDL_free(base);
        }
        // The handle must stay open, since sessions run code inside the module.
        void* module = beside.empty() ? nullptr : dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) module = dlopen(EW_HTTP_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "edgewright: the online service cannot be reached (%s)\n", dlerror());
            return nullptr;
        }
        return reinterpret_cast<OpenSession>(dlsym(module, "ew_open_http_session"));
    }();
    return open;
}

}  // namespace

ThreadedHttpTransport::ThreadedHttpTransport(std::string server)
    : server_(std::move(server)), worker_([this] { work(); }) {}

ThreadedHttpTransport::~ThreadedHttpTransport() {
    {
        // Set under the lock, or the worker could test the flag, miss the wake and sleep for good.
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
    std::unique_ptr<HttpSession> session;
    bool opened = false;
    for (;;) {
        std::pair<int, HttpRequest> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Stopping drops the requests still waiting; one already being performed finishes
            // first, and the destructor's join lasts that long.
            if (stopping_) return;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        if (!opened) {
            // Set before the attempt, so a failed load is not repeated for later requests.
            opened = true;
            if (OpenSession open = loadSessions()) session.reset(open(server_.c_str(), ConnectSeconds, ReadSeconds));
        }
        // Without the client every request comes back unanswered, as offline.
        HttpResponse response = session ? session->perform(next.second) : HttpResponse{};
        std::lock_guard lock(mutex_);
        finished_.push_back({next.first, std::move(response)});
    }
}

}  // namespace ew::app
