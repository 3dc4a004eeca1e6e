#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ew {

// One place on the renown leaderboard.
struct BoardRow {
    long long rank = 0;
    std::string name;
    double renown = 0;
    bool mine = false;  // this forge's own
};
// The leaderboard as the server told it: the top ten, and this forge's own
// row after them when it stands lower. Unreadable: the answer made no sense.
struct LeaderBoard {
    std::vector<BoardRow> rows;
    bool readable = false;
};

// The link of this forge to the game's online service, when a server is
// configured: what the settings screen shows and asks of it.
class OnlineAccount {
public:
    virtual ~OnlineAccount() = default;
    virtual bool linked() const = 0;
    // Asks the server for a new forge and its code.
    virtual void linkNew() = 0;
    // Joins the forge of another device; false for a text that is no code.
    virtual bool useCode(const std::string& text) = 0;
    // Forgets the code on this device; the forge stays on the server.
    virtual void unlink() = 0;
    // The code as a person copies it; empty when not linked.
    virtual std::string code() const = 0;
    virtual std::string name() const = 0;
    // What the link is doing, or why it waits ("No connection, trying again in 8 s").
    virtual std::string statusLine() const = 0;
    // When the server last took this device's save (calendar days), if ever.
    virtual std::optional<double> lastUpload() const = 0;
    // The leaderboard asked for (the games service's showLeaderboard), once
    // its answer came; handed out once.
    virtual std::optional<LeaderBoard> takeBoard() = 0;
};

}  // namespace ew
