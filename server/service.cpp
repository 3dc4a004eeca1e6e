/*
 * Turns HTTP requests into calls on a Storage and its results into JSON answers. A request first
 * passes the pre-routing handler, which settles the CORS headers and the limit per address, and
 * then reaches its route. Most routes resolve the sync code to a player, then check the body, and
 * touch saves or scores last; a step that refuses has already written the answer, so its caller
 * just returns. Exceptions from the storage end in one handler that turns them into a 503 or 500.
 * The routes share one Handlers object that refers back to the Service, so the Service must
 * outlive the server it is installed on.
 */
#include "server/service.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "server/checks.h"
#include "server/sync_code.h"

namespace ew::server {

namespace {

using nlohmann::json;

// UTC to the second, at a fixed width of 20 characters. gmtime_r fills the caller's own tm, where
// gmtime would share one between request threads.
std::string isoNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Wall clock time, as the value is stored and compared across restarts; a steady clock has no
// meaning beyond one boot.
std::int64_t microsNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& message) {
    answer(res, status, json{{"error", message}});
}

// `seconds` is what a RateLimiter returned, so it is at least 1 here.
void tooMany(httplib::Response& res, int seconds, const std::string& message) {
    res.set_header("Retry-After", std::to_string(seconds));
    refuse(res, 429, message);
}

json entryJson(const BoardEntry& e) { return json{{"rank", e.rank}, {"name", e.name}, {"renown", e.renown}}; }

// The body as a JSON object with exactly the given entries; a refusal is
// answered and nullopt returned otherwise.
std::optional<json> bodyWith(const httplib::Request& req, httplib::Response& res,
                             std::initializer_list<const char*> names) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of reaching the
    // exception handler as a 500.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        refuse(res, 400, "The request is not a JSON object.");
        return std::nullopt;
    }
    // This loop refuses unknown names but lets a missing one pass, so each caller tests contains()
    // before it reads an entry.
    for (const auto& item : body.items()) {
        if (std::none_of(names.begin(), names.end(), [&](const char* n) { return item.key() == n; })) {
            refuse(res, 422, "The request holds an entry the service does not know.");
            return std::nullopt;
        }
    }
    return body;
}

// A whole number of at least `lo`, held in a JSON number.
std::optional<std::int64_t> wholeNumber(const json& v, std::int64_t lo) {
    // A number written with a fraction or exponent, such as 3.0, is held as floating point and
    // gives nullopt.
    if (v.is_number_unsigned() || v.is_number_integer()) {
        // Above INT64_MAX the conversion below would wrap to a negative number:
        // 9223372036854775808 is turned away here.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        const auto n = v.get<std::int64_t>();
        if (n >= lo) return n;
    }
    return std::nullopt;
}

}  // namespace

// The library does not hand out its listening socket, so the options callback notes it while the
// bind runs. The number is shared through a pointer because the server stores its own copy of the
// callback.
int bindServer(httplib::Server& server, const std::string& host, int port) {
    // The library listens with a queue of 5: beyond that, a burst of new
    // connections has its handshakes dropped and retried a second later.
    auto listening = std::make_shared<int>(-1);
    server.set_socket_options([listening](socket_t sock) {
        httplib::default_socket_options(sock);
        if (*listening < 0) *listening = sock;
    });
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    // Puts the plain options back, so the noting callback does not stay on the server after the
    // bind.
    server.set_socket_options(httplib::default_socket_options);
    // Calling listen again on a socket that already listens changes its queue length; SOMAXCONN
    // asks for the system's maximum.
    if (bound > 0 && *listening >= 0) ::listen(*listening, SOMAXCONN);
    return bound;
}

// The limiters read options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before them in the class, since members are initialised in declaration
// order.
Service::Service(Storage& storage, ServiceOptions options)
    : storage_(storage),
      options_(std::move(options)),
      perAddress_(options_.perAddress.burst, options_.perAddress.perSecond),
      perPlayer_(options_.perPlayer.burst, options_.perPlayer.perSecond),
      guesses_(options_.guesses.burst, options_.guesses.perSecond),
      creations_(options_.creations.burst, options_.creations.perSecond) {}

// Gives the key for the limits per address. For a list "a, b" the result is "b": a proxy appends
// the address it saw, while earlier entries arrive with the request. Without the header, or with
// nothing after the last comma, the peer of the connection is used.
std::string Service::clientAddress(const httplib::Request& req) const {
    if (options_.behindProxy && req.has_header("X-Forwarded-For")) {
        const std::string list = req.get_header_value("X-Forwarded-For");
        const auto comma = list.rfind(',');
        const std::string last = comma == std::string::npos ? list : list.substr(comma + 1);
        const auto start = last.find_first_not_of(' ');
        if (start != std::string::npos) return last.substr(start);
    }
    return req.remote_addr;
}

// Holds the route bodies. One instance serves all request threads at once, so it keeps no state of
// its own beyond the reference.
struct Service::Handlers {
    Service& s;

    // The player whose code the request carries; a refusal is answered and
    // nullopt returned when there is none.
    std::optional<Player> authenticated(const httplib::Request& req, httplib::Response& res) {
        // A request without a code costs no guess, as nothing was tried.
        if (!req.has_header("Authorization")) {
            refuse(res, 401, "This device is not linked to a forge yet.");
            return std::nullopt;
        }
        if (s.options_.limits) {
            // Uses wait, not take, so that a known code spends no guess. Once an address has used
            // up its guesses, even a right code is refused until a token is back, and the storage
            // is not asked.
            if (const int wait = s.guesses_.wait(s.clientAddress(req))) {
                tooMany(res, wait, "Too many wrong codes from here; wait a moment and try again.");
                return std::nullopt;
            }
        }
        const std::string header = req.get_header_value("Authorization");
        std::optional<Player> player;
        // Another scheme, or a code that normalisedCode rejects, leaves `player` empty and so
        // counts as a wrong code below.
        if (header.size() > 5 && header.compare(0, 5, "Sync ") == 0) {
            if (const auto code = normalisedCode(std::string_view(header).substr(5))) {
                const std::string hash = codeHash(*code);
                player = s.storage_.playerByCodeHash(hash);
                if (player && !sameHash(player->codeHash, hash)) player.reset();
            }
        }
        if (!player) {
            // Charges the wrong code. With the default of 10 tokens and 0.2 a second, ten quick
            // misses empty the bucket, and the next try is told to wait up to 5 seconds.
            if (s.options_.limits) s.guesses_.take(s.clientAddress(req));
            refuse(res, 401, "That sync code is not known.");
            return std::nullopt;
        }
        if (s.options_.limits) {
            // Keyed by the player's id rather than the code, so replacing the code does not bring
            // a fresh allowance.
            if (const int wait = s.perPlayer_.take(player->id)) {
                tooMany(res, wait, "Too many requests for this forge; wait a moment and try again.");
                return std::nullopt;
            }
        }
        return player;
    }

    void createPlayer(const httplib::Request& req, httplib::Response& res) {
        if (s.options_.limits) {
            if (const int wait = s.creations_.take(s.clientAddress(req))) {
                tooMany(res, wait, "Too many new forges from here; wait a moment and try again.");
                return;
            }
        }
        // The plain code leaves the service in this answer alone; the storage gets its hash. It is
        // hashed in normalised form because authenticated() normalises what the client sends
        // before hashing, and the two must agree.
        const std::string code = newCode();
        const Player p{newPlayerId(), codeHash(*normalisedCode(code))};
        s.storage_.createPlayer(p);
        answer(res, 201, json{{"code", code}, {"player", p.id}});
    }

    void replaceCode(const httplib::Request& req, httplib::Response& res) {
        const auto p = authenticated(req, res);
        if (!p) return;
        const std::string code = newCode();
        // The old code stops working once this returns. The id stays, and with it the saves and
        // scores stored under it.
        s.storage_.replaceCodeHash(p->id, codeHash(*normalisedCode(code)));
        answer(res, 200, json{{"code", code}});
    }

    void getSave(const httplib::Request& req, httplib::Response& res) {
        const auto p = authenticated(req, res);
        if (!p) return;
        const auto save = s.storage_.latestSave(p->id);
        if (!save) return refuse(res, 404, "There is no save in the cloud yet.");
        // The payload is stored as text, so it is parsed to be nested as JSON rather than sent as
        // a quoted string.
        answer(res, 200, json{{"version", save->version}, {"payload", json::parse(save->payload)},
                              {"renown", save->renown}, {"saved", save->saved}});
    }

    // Stores a save only if the client names the version now in the cloud, so two devices cannot
    // silently overwrite each other. With version 4 stored, `replaces` 4 yields version 5, while
    // `replaces` 3 gets a 409 carrying version 4 and its payload. The very first save replaces 0.
    void putSave(const httplib::Request& req, httplib::Response& res) {
        const auto p = authenticated(req, res);
        if (!p) return;
        const auto body = bodyWith(req, res, {"replaces", "payload"});
        if (!body) return;
        // A missing entry and one that is not a whole number both end as nullopt, and so share the
        // 400 below.
        const auto replaces = body->contains("replaces") ? wholeNumber(body->at("replaces"), 0) : std::nullopt;
        if (!replaces || !body->contains("payload"))
            return refuse(res, 400, "The request must name the version it replaces and hold a payload.");
        const auto checked = checkPayload(body->at("payload"));
        // The Refusal brings its own status and sentence, which are passed on as they are.
        if (const auto* r = std::get_if<Refusal>(&checked)) return refuse(res, r->status, r->message);
        const auto& payload = std::get<CheckedPayload>(checked);
        const PutOutcome out = s.storage_.putSave(p->id, *replaces, payload.text, payload.renown, isoNow());
        if (out.stored) return answer(res, 200, json{{"version", out.version}});
        json conflict{{"error", "A newer save is already in the cloud."}, {"version", out.version}};
        // Empty when the client named a version but the cloud holds no save; the conflict then
        // carries version 0 and no payload.
        if (out.newer) {
            conflict["renown"] = out.newer->renown;
            conflict["saved"] = out.newer->saved;
            conflict["payload"] = json::parse(out.newer->payload);
        }
        answer(res, 409, conflict);
    }

    void listVersions(const httplib::Request& req, httplib::Response& res) {
        const auto p = authenticated(req, res);
        if (!p) return;
        json list = json::array();
        for (const SaveVersion& v : s.storage_.listVersions(p->id))
            list.push_back(json{{"version", v.version}, {"renown", v.renown}, {"saved", v.saved}});
        answer(res, 200, json{{"versions", list}});
    }

    // Restoring does not rewind: the old payload is stored again as the newest version, whose
    // number is the answer. A device still holding the previous number then gets a conflict on its
    // next put.
    void restore(const httplib::Request& req, httplib::Response& res) {
        const auto p = authenticated(req, res);
        if (!p) return;
        const auto body = bodyWith(req, res, {"version"});
        if (!body) return;
        // The floor is 1 because the first save of a player gets version 1.
        const auto version = body->contains("version") ? wholeNumber(body->at("version"), 1) : std::nullopt;
        if (!version) return refuse(res, 400, "The request must name a version.");
        const auto restored = s.storage_.restoreVersion(p->id, *version, isoNow());
        if (!restored) return refuse(res, 404, "That version is not kept.");
        answer(res, 200, json{{"version", *restored}});
    }

    void postScore(const httplib::Request& req, httplib::Response& res) {
        const auto p = authenticated(req, res);
        if (!p) return;
        const auto body = bodyWith(req, res, {"name", "renown"});
        if (!body) return;
        if (!body->contains("name") || !body->contains("renown"))
            return refuse(res, 400, "The request must hold a name and a renown.");
        const json& name = body->at("name");
        // The type test must come first, since get<std::string>() throws on other JSON types and
        // the client would see a 500.
        if (!name.is_string() || !isDisplayName(name.get<std::string>()))
            return refuse(res, 422,
                          "A name is 2 to 20 letters, digits, single spaces and ' - _ . only.");
        const auto renown = checkedRenown(body->at("renown"));
        if (!renown) return refuse(res, 422, "That renown is not one the game can reach.");
        // `best` is the stored record after the post, so posting 40 with 50 on the board answers
        // 50. The time in microseconds decides between equal renowns.
        const BoardEntry best = s.storage_.postScore(p->id, name.get<std::string>(), *renown, microsNow());
        answer(res, 200, json{{"best", best.renown}, {"rank", best.rank}});
    }

    void board(const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> me;
        // The code is optional here: without one the board comes with a null `me` and an empty
        // `around`. A code that is sent must still be valid, or the request is refused rather than
        // answered as anonymous.
        if (req.has_header("Authorization")) {
            const auto p = authenticated(req, res);
            if (!p) return;
            me = p->id;
        }
        const Board b = s.storage_.board(me);
        json top = json::array(), around = json::array();
        for (const auto& e : b.top) top.push_back(entryJson(e));
        for (const auto& e : b.around) around.push_back(entryJson(e));
        answer(res, 200, json{{"top", top}, {"me", b.me ? entryJson(*b.me) : json(nullptr)}, {"around", around}});
    }
};

// Call this before the server starts to listen. The lambdas keep `h` alive through shared
// ownership, but `h` and `this` refer to the Service without owning it.
void Service::install(httplib::Server& server) {
    auto h = std::make_shared<Handlers>(Handlers{*this});
    server.set_read_timeout(options_.readTimeoutSeconds);
    server.set_write_timeout(options_.writeTimeoutSeconds);
    server.set_keep_alive_timeout(options_.readTimeoutSeconds);
    // Leaves room above MaxPayloadBytes for the entries around the payload; checkPayload judges
    // the payload itself.
    server.set_payload_max_length(MaxPayloadBytes + 4096);

    // Runs before the routes. The CORS headers are set first so that refusals carry them too, and
    // a page can read why it was refused.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        const bool allowed = !origin.empty() &&
                             std::find(options_.origins.begin(), options_.origins.end(), origin) != options_.origins.end();
        if (allowed) {
            res.set_header("Access-Control-Allow-Origin", origin);
            // The answer depends on the Origin sent, so a cache must not give one origin's copy to
            // another.
            res.set_header("Vary", "Origin");
        }
        // Preflights end here, before the limit, and so cost no token. A plain request from an
        // origin not listed still goes on, just without the headers; the browser then withholds
        // the answer from the page.
        if (req.method == "OPTIONS") {
            if (!allowed) {
                refuse(res, 403, "This page may not use the service.");
            } else {
                res.status = 204;
                res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
                res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
                res.set_header("Access-Control-Max-Age", "600");
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        if (options_.limits) {
            if (const int wait = perAddress_.take(clientAddress(req))) {
                tooMany(res, wait, "Too many requests from here; wait a moment and try again.");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, json{{"ok", true}});
    });
    server.Post("/v1/players", [h](const auto& req, auto& res) { h->createPlayer(req, res); });
    server.Post("/v1/players/code", [h](const auto& req, auto& res) { h->replaceCode(req, res); });
    server.Get("/v1/save", [h](const auto& req, auto& res) { h->getSave(req, res); });
    server.Put("/v1/save", [h](const auto& req, auto& res) { h->putSave(req, res); });
    server.Get("/v1/save/versions", [h](const auto& req, auto& res) { h->listVersions(req, res); });
    server.Post("/v1/save/restore", [h](const auto& req, auto& res) { h->restore(req, res); });
    server.Post("/v1/leaderboard", [h](const auto& req, auto& res) { h->postScore(req, res); });
    server.Get("/v1/leaderboard", [h](const auto& req, auto& res) { h->board(req, res); });

    server.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const StorageUnavailable& failure) {
            // The details go to the log; the client gets a general sentence.
            if (options_.log) options_.log(std::string("storage unavailable: ") + failure.what());
            res.set_header("Retry-After", "2");
            refuse(res, 503, "The service is busy; try again shortly.");
        } catch (...) {
            refuse(res, 500, "The service failed; try again later.");
        }
    });
    // Answers the library gives itself (too large, unknown path) get a sentence too.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // The library calls this for error statuses set by the routes as well. A body means that
        // refuse() has already written the answer, which must stay.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        switch (res.status) {
            case 404: refuse(res, 404, "There is nothing here."); break;
            case 413: refuse(res, 413, "The request is too large."); break;
            case 400: refuse(res, 400, "The request could not be read."); break;
            default: refuse(res, res.status, "The request could not be answered."); break;
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (options_.log) options_.log(req.method + " " + req.path + " " + std::to_string(res.status));
    });
}

}  // namespace ew::server
