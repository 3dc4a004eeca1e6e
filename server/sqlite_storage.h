/*
 * Declares the Storage that lives in a SQLite file, with the connection and its lock hidden in
 * Impl so that users of the class need no sqlite3 header.
 */
#pragma once
#include <memory>

#include "server/storage.h"

namespace ew::server {

// One SQLite file in WAL mode, one connection behind a lock.
class SqliteStorage final : public Storage {
public:
    // Creates the file and its tables when they are absent, and throws StorageUnavailable if that
    // fails.
    explicit SqliteStorage(const std::string& file);
    // Defined in the source file, because unique_ptr needs the complete Impl to delete it.
    ~SqliteStorage() override;

    void createPlayer(const Player& player) override;
    std::optional<Player> playerByCodeHash(const std::string& hash) override;
    void replaceCodeHash(const std::string& player, const std::string& hash) override;
    std::optional<SaveVersion> latestSave(const std::string& player) override;
    PutOutcome putSave(const std::string& player, std::int64_t replaces, const std::string& payload,
                       double renown, const std::string& saved) override;
    std::vector<SaveVersion> listVersions(const std::string& player) override;
    std::optional<std::int64_t> restoreVersion(const std::string& player, std::int64_t version,
                                               const std::string& saved) override;
    BoardEntry postScore(const std::string& player, const std::string& name, double renown,
                         std::int64_t achieved) override;
    Board board(const std::optional<std::string>& player) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ew::server
