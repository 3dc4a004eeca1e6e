#include "platform/online_link.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"

namespace ew {

using nlohmann::json;

namespace {

constexpr std::size_t CodeSymbols = 28, GroupSize = 4;
constexpr std::string_view CodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

json parsed(const std::string& body) { return json::parse(body, nullptr, false); }

std::string errorOf(const HttpResponse& r, const std::string& otherwise) {
    const json doc = parsed(r.body);
    if (doc.is_object() && doc.contains("error") && doc["error"].is_string()) return doc["error"];
    return otherwise;
}

int versionOf(const json& doc) {
    if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer()) return -1;
    return doc["version"].get<int>();
}

std::string wholeSeconds(double s) { return std::to_string(static_cast<long long>(std::ceil(s))); }

}  // namespace

std::optional<std::string> normaliseSyncCode(const std::string& text) {
    std::string symbols;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '\n' || c == '\r' || c == '\t') continue;
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (CodeAlphabet.find(up) == std::string_view::npos) return std::nullopt;
        symbols += up;
    }
    if (symbols.size() != CodeSymbols) return std::nullopt;
    std::string grouped;
    for (std::size_t i = 0; i < symbols.size(); i += GroupSize) {
        if (!grouped.empty()) grouped += '-';
        grouped += symbols.substr(i, GroupSize);
    }
    return grouped;
}

std::unique_ptr<OnlineLink> OnlineLink::open(Setup setup) {
    if (!setup.makeTransport) return nullptr;
    auto link = std::unique_ptr<OnlineLink>(new OnlineLink(std::move(setup)));
    if (link->server_.empty()) return nullptr;
    link->transport_ = link->s_.makeTransport(link->server_);
    if (!link->transport_) return nullptr;
    return link;
}

OnlineLink::OnlineLink(Setup setup) : s_(std::move(setup)) {
    const json kept = parsed(readWholeFile(*s_.files, s_.dataDir / FileName).value_or(""));
    auto text = [&](const char* key) {
        return kept.is_object() && kept.contains(key) && kept[key].is_string() ? kept[key].get<std::string>()
                                                                               : std::string();
    };
    server_ = text("server");
    // A code belongs to the server that gave it.
    if (s_.server.empty() || s_.server == server_) {
        code_ = normaliseSyncCode(text("code")).value_or("");
        name_ = text("name");
        if (kept.is_object() && kept.contains("lastUpload") && kept["lastUpload"].is_number())
            lastUpload_ = kept["lastUpload"].get<double>();
    }
    if (!s_.server.empty() && s_.server != server_) {
        server_ = s_.server;
        keep();
    } else if (s_.files->stamp(s_.dataDir / FileName).shared) {
        // Kept by an earlier version with the folder's default rights: written
        // again, as it holds, for its user alone.
        keep();
    }
    status_ = linked() ? "Linked to " + server_ : "Not linked to " + server_;
}

void OnlineLink::keep() {
    json doc{{"server", server_}, {"code", code_}, {"name", name_}};
    if (lastUpload_) doc["lastUpload"] = *lastUpload_;
    writeFileAtomically(*s_.files, s_.dataDir / FileName, doc.dump(1), Durability::PowerSafe);
}

void OnlineLink::linkNew() {
    if (linked()) return;
    queue({Kind::NewPlayer, ""});
    status_ = "Asking the server for a code...";
}

bool OnlineLink::useCode(const std::string& text) {
    const std::optional<std::string> code = normaliseSyncCode(text);
    if (!code) return false;
    code_ = *code;
    version_ = -1;
    lastUpload_.reset();
    if (name_.empty()) name_ = "Smith " + std::to_string(s_.random->integer(1000, 9999));
    keep();
    ops_.clear();
    flying_.reset();
    status_ = "Linked to " + server_;
    getSave();
    return true;
}

void OnlineLink::unlink() {
    code_.clear();
    version_ = -1;
    lastUpload_.reset();
    // A request of the forge left behind goes nowhere now.
    std::erase_if(ops_, [](const Op& op) { return op.kind != Kind::NewPlayer; });
    if (flying_ && flying_->kind != Kind::NewPlayer) flying_.reset();
    keep();
    status_ = "Not linked to " + server_;
}

void OnlineLink::getSave() {
    if (linked()) queue({Kind::GetSave, ""});
}

void OnlineLink::putSave(const std::string& payload) {
    if (linked()) queue({Kind::PutSave, payload});
}

void OnlineLink::postScore(double renown) {
    if (linked()) queue({Kind::PostScore, json(renown).dump()});
}

void OnlineLink::getBoard() {
    if (linked()) queue({Kind::GetBoard, ""});
}

void OnlineLink::queue(Op op) {
    // A request already waiting of the same kind is replaced: only the latest save or score counts.
    for (Op& waiting : ops_)
        if (waiting.kind == op.kind) {
            waiting = std::move(op);
            return;
        }
    ops_.push_back(std::move(op));
}

void OnlineLink::pump() {
    for (const HttpTransport::Finished& f : transport_->collect())
        if (f.id == inFlight_) {
            inFlight_ = 0;
            if (flying_) answered(f.response);
        }
    if (!inFlight_ && !ops_.empty() && s_.seconds() >= waitUntil_) sendHead();
    while (cloudHandler && *cloudHandler && !replies_.empty()) {
        const CloudReply reply = std::move(replies_.front());
        replies_.pop_front();
        const auto handler = *cloudHandler;
        handler(reply);
    }
}

void OnlineLink::sendHead() {
    flying_ = std::move(ops_.front());
    ops_.pop_front();
    const Op& op = *flying_;
    HttpRequest r;
    if (!code_.empty()) r.authorization = "Sync " + code_;
    switch (op.kind) {
        case Kind::NewPlayer: r = {"POST", "/v1/players", "{}", ""}; break;
        case Kind::GetSave: r.method = "GET", r.path = "/v1/save"; break;
        case Kind::PutSave: {
            const json payload = parsed(op.body);
            // Only the game's payload goes up; anything else is no save.
            if (!payload.is_object()) {
                flying_.reset();
                return;
            }
            r.method = "PUT", r.path = "/v1/save";
            r.body = json{{"replaces", std::max(0, version_)}, {"payload", payload}}.dump();
            break;
        }
        case Kind::PostScore:
            r.method = "POST", r.path = "/v1/leaderboard";
            r.body = json{{"name", name_}, {"renown", parsed(op.body)}}.dump();
            break;
        case Kind::GetBoard: r.method = "GET", r.path = "/v1/leaderboard"; break;
    }
    inFlight_ = transport_->send(r);
}

void OnlineLink::giveCloud(std::string description) {
    replies_.push_back({nextReply_++, std::move(description)});
}

void OnlineLink::answered(const HttpResponse& r) {
    // No answer, a busy server or one that failed: the same request again, later.
    if (r.status == 0 || r.status == 429 || r.status >= 500) {
        ++failures_;
        double pause = std::min(LongestPause, FirstPause * std::pow(2.0, failures_ - 1));
        if (r.retryAfterSeconds >= 0) pause = std::min(LongestPause, std::max(FirstPause, r.retryAfterSeconds));
        waitUntil_ = s_.seconds() + pause;
        // The same request goes first again, unless a newer one of its kind replaced it meanwhile.
        if (std::none_of(ops_.begin(), ops_.end(), [&](const Op& o) { return o.kind == flying_->kind; }))
            ops_.push_front(std::move(*flying_));
        flying_.reset();
        status_ = (r.status == 0 ? "No connection to the server; trying again in " : "The server is busy; trying again in ") +
                  wholeSeconds(pause) + " s";
        return;
    }
    failures_ = 0;
    const Op op = std::move(*flying_);
    flying_.reset();
    const json doc = parsed(r.body);
    if (linked()) status_ = "Linked to " + server_;
    if (r.status == 401 && op.kind != Kind::NewPlayer) {
        status_ = "The server does not know this forge's code; unlink and link again";
        ops_.clear();
        return;
    }
    switch (op.kind) {
        case Kind::NewPlayer: {
            const std::optional<std::string> code =
                doc.is_object() && doc.contains("code") && doc["code"].is_string() ? normaliseSyncCode(doc["code"])
                                                                                  : std::nullopt;
            if (r.status != 201 || !code) {
                status_ = errorOf(r, "The server gave no code");
                return;
            }
            code_ = *code;
            version_ = -1;
            if (name_.empty()) name_ = "Smith " + std::to_string(s_.random->integer(1000, 9999));
            keep();
            status_ = "Linked to " + server_;
            getSave();
            return;
        }
        case Kind::GetSave:
            if (r.status == 404) {
                version_ = 0;
                giveCloud("");
            } else if (r.status == 200 && versionOf(doc) >= 0 && doc.contains("payload")) {
                version_ = versionOf(doc);
                giveCloud(doc["payload"].dump());
            } else {
                status_ = errorOf(r, "The server's answer could not be read");
            }
            return;
        case Kind::PutSave:
            if (r.status == 200 && versionOf(doc) >= 0) {
                version_ = versionOf(doc);
                lastUpload_ = s_.calendar->now();
                keep();
                status_ = "Linked to " + server_;
            } else if (r.status == 409 && versionOf(doc) >= 0) {
                // Another device saved first: its save stands, and the game judges it as any cloud copy.
                version_ = versionOf(doc);
                ++refused_;
                status_ = "A newer save from another device was kept";
                if (doc.contains("payload")) giveCloud(doc["payload"].dump());
            } else {
                status_ = errorOf(r, "The server refused the save");
            }
            return;
        case Kind::PostScore:
            if (r.status != 200) status_ = errorOf(r, "The server refused the score");
            return;
        case Kind::GetBoard:
            if (r.status == 200) board_ = parseLeaderboard(r.body);
            return;
    }
}


LeaderBoard parseLeaderboard(const std::string& body) {
    const json doc = parsed(body);
    LeaderBoard board;
    if (!doc.is_object() || !doc.contains("top") || !doc["top"].is_array()) return board;
    board.readable = true;
    auto row = [](const json& e) -> std::optional<BoardRow> {
        if (!e.is_object() || !e.contains("rank") || !e.contains("name") || !e.contains("renown") ||
            !e["name"].is_string() || !e["rank"].is_number() || !e["renown"].is_number())
            return std::nullopt;
        return BoardRow{e["rank"].get<long long>(), e["name"].get<std::string>(), e["renown"].get<double>()};
    };
    for (const json& e : doc["top"]) {
        if (board.rows.size() == 10) break;
        if (std::optional<BoardRow> r = row(e)) board.rows.push_back(*r);
    }
    if (!doc.contains("me")) return board;
    const std::optional<BoardRow> me = row(doc["me"]);
    if (!me) return board;
    for (BoardRow& r : board.rows)
        if (r.rank == me->rank && r.name == me->name) {
            r.mine = true;
            return board;
        }
    board.rows.push_back(*me);
    board.rows.back().mine = true;
    return board;
}

}  // namespace ew
