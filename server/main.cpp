// edgewright-server: the cloud save and leaderboard service.
#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>

#include "server/service.h"

namespace {

const char* const Usage =
    "usage: edgewright-server [--db FILE|postgresql://...] [--host ADDRESS] [--port N]\n"
    "                         [--origin URL]... [--threads N] [--connections N] [--behind-proxy] [--no-limits]\n";

}  // namespace

// Order matters here: options, signal mask, storage, bind, and only then the stopper thread and
// listening. Returns 2 for bad options and 1 when the database or the port can't be had.
int main(int argc, char** argv) {
    std::string db = "edgewright-server.db", host = "127.0.0.1";
    int port = 8787, threads = 16, connections = 4;
    ew::server::ServiceOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and ends at the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if (a == "--db" && hasValue) db = argv[++i];
        else if (a == "--host" && hasValue) host = argv[++i];
        else if (a == "--port" && hasValue) port = std::atoi(argv[++i]);
        else if (a == "--origin" && hasValue) options.origins.emplace_back(argv[++i]);
        else if (a == "--threads" && hasValue) threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--connections" && hasValue) connections = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-limits") options.limits = false;
        else if (a == "--behind-proxy") options.behindProxy = true;
        else {
            std::cerr << Usage;
            return 2;
        }
    }
    // Method, path and status only: a sync code never reaches the log.
    options.log = [](const std::string& line) { std::clog << line << '\n'; };

    // SIGINT and SIGTERM stop the server from a thread of their own.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    // Threads inherit this mask, so it must be set before any is started; otherwise a signal could
    // end the process instead of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ew::server::Storage> storage;
    try {
        storage = ew::server::openStorage(db, connections);
    } catch (const std::exception& e) {
        std::cerr << "edgewright-server: cannot open the database: " << e.what() << '\n';
        return 1;
    }
    httplib::Server server;
    // Called by the server when it starts listening; it takes over the pool and deletes it.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    ew::server::Service service(*storage, options);
    service.install(server);
    // Bound before the stopper exists, so a taken port can return at once with no thread to join.
    if (ew::server::bindServer(server, host, port) < 0) {
        std::cerr << "edgewright-server: cannot listen on " << host << ":" << port << '\n';
        return 1;
    }
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stopping, &sig);
        server.stop();
    });
    std::clog << "edgewright-server: listening on http://" << host << ":" << port << "/\n";
    server.listen_after_bind();
    if (stopper.joinable()) {
        // listen_after_bind can also return without a signal, and then the stopper still sits in
        // sigwait. SIGTERM is blocked, so it ends that wait and doesn't kill the process.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return 0;
}
