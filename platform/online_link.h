#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/calendar.h"
#include "platform/file_system.h"
#include "platform/http_transport.h"
#include "platform/ini_store.h"
#include "platform/online_account.h"
#include "platform/random.h"
#include "platform/services.h"

namespace ew {

// The forge's link to the online service: the code, kept in "online.json" of
// the data folder with the server's address, and one request at a time to the
// server. A request that finds no network or a busy server waits and goes
// again, each pause longer (or as long as the server asks), and the status
// line says so; nothing else is shown to the player.
class OnlineLink final : public OnlineAccount {
public:
    static constexpr const char* FileName = "online.json";
    static constexpr double FirstPause = 2, LongestPause = 120;

    struct Setup {
        std::string server;  // empty: the one kept in the file
        std::filesystem::path dataDir;
        FileSystem* files = nullptr;
        std::function<std::unique_ptr<HttpTransport>(const std::string& server)> makeTransport;
        IniStore::Clock seconds;
        Calendar* calendar = nullptr;
        Random* random = nullptr;
    };
    // Null without a server given or kept, or without a way to reach one.
    static std::unique_ptr<OnlineLink> open(Setup setup);

    bool linked() const override { return !code_.empty(); }
    void linkNew() override;
    bool useCode(const std::string& text) override;
    void unlink() override;
    std::string code() const override { return code_; }
    std::string name() const override { return name_; }
    std::string statusLine() const override { return status_; }
    std::optional<double> lastUpload() const override { return lastUpload_; }
    std::optional<LeaderBoard> takeBoard() override { return std::exchange(board_, std::nullopt); }

    // Collects the answers and sends what is due; between frames.
    void pump();

    // The cloud's and the games service's requests; nothing while unlinked.
    void getSave();
    void putSave(const std::string& payload);
    void postScore(double renown);
    void getBoard();

    std::function<void(const CloudReply&)>* cloudHandler = nullptr;
    const std::string& server() const { return server_; }
    int knownVersion() const { return version_; }
    int refusedUploads() const { return refused_; }

private:
    enum class Kind { NewPlayer, GetSave, PutSave, PostScore, GetBoard };
    struct Op {
        Kind kind;
        std::string body;
    };
    explicit OnlineLink(Setup setup);
    void queue(Op op);
    void sendHead();
    void answered(const HttpResponse& r);
    void giveCloud(std::string description);
    void keep();

    Setup s_;
    std::unique_ptr<HttpTransport> transport_;
    std::string server_, code_, name_, status_;
    std::optional<double> lastUpload_;
    std::optional<LeaderBoard> board_;
    int version_ = -1;  // -1: not known yet
    int refused_ = 0;
    std::deque<Op> ops_;
    // The request sent and not yet answered; dropped by an unlink, when its
    // answer is let go.
    std::optional<Op> flying_;
    int inFlight_ = 0;
    int failures_ = 0;
    double waitUntil_ = 0;
    int nextReply_ = 1;
    std::deque<CloudReply> replies_;
};

// The cloud storage and the games service over the link.
class OnlineCloud final : public CloudStorage {
public:
    explicit OnlineCloud(OnlineLink& link) : link_(link) { link_.cloudHandler = &onReply; }
    void save(const std::string&, const std::string& text) override { link_.putSave(text); }
    void synchronise() override { link_.getSave(); }

private:
    OnlineLink& link_;
};

class OnlineGames final : public GamesService {
public:
    explicit OnlineGames(OnlineLink& link) : link_(link) {}
    bool available() const override { return link_.linked(); }
    bool signedIn() const override { return link_.linked(); }
    void signIn() override {}
    void postScore(const std::string&, double score) override { link_.postScore(score); }
    void showLeaderboard(const std::string&) override { link_.getBoard(); }

private:
    OnlineLink& link_;
};

// The leaderboard's answer: the top ten and this forge's place.
LeaderBoard parseLeaderboard(const std::string& body);

// "7KQ2-AB3D-..." from a code typed any way (any case, spaces or dashes);
// nullopt for a text that cannot be one.
std::optional<std::string> normaliseSyncCode(const std::string& text);

}  // namespace ew
