#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ew::server {

// How many versions of a player's save are kept.
inline constexpr int KeptVersions = 10;
// How long the leaderboard's top list is.
inline constexpr int TopEntries = 100;

struct SaveVersion {
    std::int64_t version = 0;
    double renown = 0;
    std::string saved;    // ISO time, UTC
    std::string payload;  // the checked payload text; empty in a listing
};

struct PutOutcome {
    bool stored = false;
    std::int64_t version = 0;            // the new version once stored
    std::optional<SaveVersion> newer;    // the newer save a refused write would have replaced
};

struct BoardEntry {
    std::int64_t rank = 0;
    std::string name;
    double renown = 0;
};

struct Board {
    std::vector<BoardEntry> top;
    std::optional<BoardEntry> me;
    std::vector<BoardEntry> around;  // up to two above and two below me, in rank order
};

struct Player {
    std::string id;
    std::string codeHash;
};

// The database could not be reached or failed: the request may be tried again.
struct StorageUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where players, saves and scores are kept. Every call is one transaction and
// may be made from many threads at once.
class Storage {
public:
    virtual ~Storage() = default;
    virtual void createPlayer(const Player& player) = 0;
    virtual std::optional<Player> playerByCodeHash(const std::string& hash) = 0;
    virtual void replaceCodeHash(const std::string& player, const std::string& hash) = 0;

    virtual std::optional<SaveVersion> latestSave(const std::string& player) = 0;
    // Stores a new version when the newest is `replaces` (0: none yet), and
    // drops versions beyond the kept ones.
    virtual PutOutcome putSave(const std::string& player, std::int64_t replaces,
                               const std::string& payload, double renown, const std::string& saved) = 0;
    virtual std::vector<SaveVersion> listVersions(const std::string& player) = 0;
    // Copies a kept version as the newest; nullopt when it is not kept.
    virtual std::optional<std::int64_t> restoreVersion(const std::string& player, std::int64_t version,
                                                       const std::string& saved) = 0;

    // Keeps the best renown and the latest name; answers the best and its rank.
    virtual BoardEntry postScore(const std::string& player, const std::string& name, double renown,
                                 std::int64_t achieved) = 0;
    virtual Board board(const std::optional<std::string>& player) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is an
// SQLite file (in WAL mode).
std::unique_ptr<Storage> openStorage(const std::string& where, int connections = 4);

}  // namespace ew::server
