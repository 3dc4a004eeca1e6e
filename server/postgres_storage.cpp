/*
 * Stores players, saves and scores in PostgreSQL over a pool of connections that threads share.
 * Each public call hands a lambda to Impl::run, which borrows a connection, runs the lambda in one
 * transaction, commits and gives the connection back. Writes of saves take the player's row lock
 * first and then read the newest version, so version numbers follow on without a clash. Statements
 * the database refuses come out as StorageUnavailable.
 */
#include "server/postgres_storage.h"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <vector>

namespace ew::server {

namespace {

// A player can have many rows in `saves`, the highest version being the current one, but a single
// row in `scores`. The index holds the scores in board order, the order that Better, Worse and
// entryOf follow too.
const char* const Schema = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, code_hash TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS saves (player TEXT NOT NULL, version BIGINT NOT NULL, payload TEXT NOT NULL,
  renown DOUBLE PRECISION NOT NULL, saved TEXT NOT NULL, PRIMARY KEY (player, version));
CREATE TABLE IF NOT EXISTS scores (player TEXT PRIMARY KEY, name TEXT NOT NULL, renown DOUBLE PRECISION NOT NULL,
  achieved BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS scores_order ON scores (renown DESC, achieved, player);
)";

// Ranks and neighbours by best renown, then the earlier to reach it.
const char* const Better =
    "(renown > $1 OR (renown = $1 AND (achieved < $2 OR (achieved = $2 AND player < $3))))";
// The mirror of Better. Both take renown, achieved and player as $1 to $3 and are strict on the
// last, so a player's own row falls in neither. Against 50 renown reached at 100, one of 50 at 90
// is better and one of 50 at 120 worse.
const char* const Worse =
    "(renown < $1 OR (renown = $1 AND (achieved > $2 OR (achieved = $2 AND player > $3))))";

std::optional<SaveVersion> newest(pqxx::work& w, const std::string& player) {
    const pqxx::result r = w.exec_params(
        "SELECT version, renown, saved, payload FROM saves WHERE player = $1 ORDER BY version DESC LIMIT 1", player);
    if (r.empty()) return std::nullopt;
    return SaveVersion{r[0][0].as<std::int64_t>(), r[0][1].as<double>(), r[0][2].as<std::string>(),
                       r[0][3].as<std::string>()};
}

// `version` must be the newest plus one, read under lockPlayer; a number already taken breaks the
// primary key. The delete keeps the last KeptVersions: were that 10, storing version 12 would drop
// 1 and 2.
std::int64_t insert(pqxx::work& w, const std::string& player, std::int64_t version, const std::string& payload,
                    double renown, const std::string& saved) {
    w.exec_params("INSERT INTO saves (player, version, payload, renown, saved) VALUES ($1, $2, $3, $4, $5)",
                  player, version, payload, renown, saved);
    w.exec_params("DELETE FROM saves WHERE player = $1 AND version <= $2", player, version - KeptVersions);
    return version;
}

// Takes the player's row for the transaction, so writes of one player follow each other.
void lockPlayer(pqxx::work& w, const std::string& player) {
    // Held until the transaction ends. It locks the row in `players`, as a player without a save
    // has none in `saves` to lock.
    w.exec_params("SELECT 1 FROM players WHERE id = $1 FOR UPDATE", player);
}

BoardEntry entryOf(pqxx::work& w, const std::string& player) {
    const pqxx::result r = w.exec_params(
        std::string("SELECT s.name, s.renown, (SELECT COUNT(*) FROM scores o WHERE ") +
            "o.renown > s.renown OR (o.renown = s.renown AND (o.achieved < s.achieved OR "
            "(o.achieved = s.achieved AND o.player < s.player)))) FROM scores s WHERE s.player = $1",
        player);
    if (r.empty()) throw StorageUnavailable("score vanished");
    return BoardEntry{r[0][2].as<std::int64_t>() + 1, r[0][0].as<std::string>(), r[0][1].as<double>()};
}

}  // namespace

struct PostgresStorage::Impl {
    std::string url;
    int most;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    int open = 0;

    std::unique_ptr<pqxx::connection> take() {
        std::unique_lock lock(mutex);
        freed.wait(lock, [&] { return !idle.empty() || open < most; });
        if (!idle.empty()) {
            auto c = std::move(idle.back());
            idle.pop_back();
            return c;
        }
        ++open;
        lock.unlock();
        try {
            return std::make_unique<pqxx::connection>(url);
        } catch (...) {
            lock.lock();
            --open;
            freed.notify_one();
            throw;
        }
    }

    void give(std::unique_ptr<pqxx::connection> c) {
        std::lock_guard lock(mutex);
        if (c) idle.push_back(std::move(c));
        else --open;
        freed.notify_one();
    }

    // Runs `body` in one transaction; a broken connection is dropped and the
    // call tried once more on a fresh one.
    template <class F>
    auto run(F&& body) {
        for (int attempt = 0;; ++attempt) {
            // Outside the try, so the handlers still have it after `w` is unwound and its
            // transaction rolled back.
            std::unique_ptr<pqxx::connection> c;
            try {
                c = take();
                pqxx::work w(*c);
                // May run a second time after a break, so a body must change nothing outside the
                // transaction. Its result is returned only after the commit.
                auto result = body(w);
                w.commit();
                give(std::move(c));
                return result;
            } catch (const pqxx::broken_connection& e) {
                give(nullptr);
                if (attempt > 0) throw StorageUnavailable(e.what());
            } catch (const pqxx::in_doubt_error& e) {
                // The connection broke during the commit, so the writes may already stand; trying
                // again could store them twice.
                give(nullptr);
                throw StorageUnavailable(e.what());
            } catch (const pqxx::sql_error& e) {
                // A statement refused: the connection itself is sound, unless the
                // server is shutting down under it.
                if (c && c->is_open()) give(std::move(c));
                else give(nullptr);
                throw StorageUnavailable(e.what());
            } catch (...) {
                // An exception of the body's own, such as entryOf's, passes through unchanged, and
                // a connection still open is kept.
                give(c && c->is_open() ? std::move(c) : nullptr);
                throw;
            }
        }
    }
};

PostgresStorage::PostgresStorage(const std::string& url, int connections)
    : impl_(std::make_unique<Impl>()) {
    impl_->url = url;
    // With 0, take() would wait forever: nothing idle and no room to open.
    impl_->most = connections < 1 ? 1 : connections;
    try {
        impl_->run([](pqxx::work& w) {
            // Servers started together on one database make the tables once.
            w.exec("SELECT pg_advisory_xact_lock(7731)");
            // IF NOT EXISTS alone can still collide when two sessions create one table together.
            // The lock above makes the second wait for the first's commit, and it then finds the
            // tables there.
            w.exec(Schema);
            return 0;
        });
    } catch (const pqxx::failure& e) {
        throw StorageUnavailable(e.what());
    }
}

// Defined where Impl is complete, as unique_ptr needs the full type to delete it.
PostgresStorage::~PostgresStorage() = default;

void PostgresStorage::createPlayer(const Player& p) {
    impl_->run([&](pqxx::work& w) {
        // An id or hash already taken breaks a unique key and comes out as StorageUnavailable.
        w.exec_params("INSERT INTO players (id, code_hash) VALUES ($1, $2)", p.id, p.codeHash);
        return 0;
    });
}

std::optional<Player> PostgresStorage::playerByCodeHash(const std::string& hash) {
    return impl_->run([&](pqxx::work& w) -> std::optional<Player> {
        const pqxx::result r = w.exec_params("SELECT id, code_hash FROM players WHERE code_hash = $1", hash);
        if (r.empty()) return std::nullopt;
        return Player{r[0][0].as<std::string>(), r[0][1].as<std::string>()};
    });
}

void PostgresStorage::replaceCodeHash(const std::string& player, const std::string& hash) {
    impl_->run([&](pqxx::work& w) {
        w.exec_params("UPDATE players SET code_hash = $2 WHERE id = $1", player, hash);
        return 0;
    });
}

std::optional<SaveVersion> PostgresStorage::latestSave(const std::string& player) {
    return impl_->run([&](pqxx::work& w) { return newest(w, player); });
}

// Stores only over the version the caller last saw. Say two devices both send `replaces` 4: the
// first stores 5; the second waits at the lock, finds 5 and is refused with that save in `newer`.
PutOutcome PostgresStorage::putSave(const std::string& player, std::int64_t replaces, const std::string& payload,
                                    double renown, const std::string& saved) {
    return impl_->run([&](pqxx::work& w) {
        lockPlayer(w, player);
        std::optional<SaveVersion> current = newest(w, player);
        // 0 stands for no save, so a first upload must name 0 and becomes version 1.
        const std::int64_t at = current ? current->version : 0;
        if (at != replaces) return PutOutcome{.stored = false, .version = at, .newer = std::move(current)};
        return PutOutcome{.stored = true, .version = insert(w, player, at + 1, payload, renown, saved), .newer = std::nullopt};
    });
}

std::vector<SaveVersion> PostgresStorage::listVersions(const std::string& player) {
    return impl_->run([&](pqxx::work& w) {
        std::vector<SaveVersion> out;
        for (const auto& row : w.exec_params(
                 "SELECT version, renown, saved FROM saves WHERE player = $1 ORDER BY version DESC", player))
            out.push_back(SaveVersion{row[0].as<std::int64_t>(), row[1].as<double>(), row[2].as<std::string>(), {}});
        return out;
    });
}

// Copies the old save forward as a new version instead of turning history back: with 7 newest,
// restoring 3 stores its payload again as 8.
std::optional<std::int64_t> PostgresStorage::restoreVersion(const std::string& player, std::int64_t version,
                                                            const std::string& saved) {
    return impl_->run([&](pqxx::work& w) -> std::optional<std::int64_t> {
        lockPlayer(w, player);
        const pqxx::result r =
            w.exec_params("SELECT payload, renown FROM saves WHERE player = $1 AND version = $2", player, version);
        if (r.empty()) return std::nullopt;
        // Not empty here: a row was just found, and the lock keeps the player's other writers out.
        const std::int64_t at = newest(w, player)->version;
        return insert(w, player, at + 1, r[0][0].as<std::string>(), r[0][1].as<double>(), saved);
    });
}

BoardEntry PostgresStorage::postScore(const std::string& player, const std::string& name, double renown,
                                      std::int64_t achieved) {
    return impl_->run([&](pqxx::work& w) {
        // The name is always replaced, the renown only ever rises, and `achieved` moves just when
        // it does. With 50 at 100 stored, a post of 40 at 200 changes neither number; 60 at 300
        // replaces both.
        w.exec_params("INSERT INTO scores (player, name, renown, achieved) VALUES ($1, $2, $3, $4) "
                      "ON CONFLICT (player) DO UPDATE SET name = excluded.name, "
                      "achieved = CASE WHEN excluded.renown > scores.renown THEN excluded.achieved "
                      "ELSE scores.achieved END, renown = GREATEST(scores.renown, excluded.renown)",
                      player, name, renown, achieved);
        return entryOf(w, player);
    });
}

Board PostgresStorage::board(const std::optional<std::string>& player) {
    return impl_->run([&](pqxx::work& w) {
        Board b;
        std::int64_t rank = 1;
        for (const auto& row : w.exec_params(
                 "SELECT name, renown FROM scores ORDER BY renown DESC, achieved, player LIMIT $1", TopEntries))
            b.top.push_back(BoardEntry{rank++, row[0].as<std::string>(), row[1].as<double>()});
        if (!player) return b;
        const pqxx::result mine = w.exec_params("SELECT renown, achieved FROM scores WHERE player = $1", *player);
        if (mine.empty()) return b;
        const double renown = mine[0][0].as<double>();
        const auto achieved = mine[0][1].as<std::int64_t>();
        b.me = entryOf(w, *player);
        const pqxx::result above = w.exec_params(
            std::string("SELECT name, renown FROM scores WHERE ") + Better +
                " ORDER BY renown ASC, achieved DESC, player DESC LIMIT 2",
            renown, achieved, *player);
        // The rows came nearest first, so they are walked backwards to list the higher one first.
        // For a player at rank 10, i = 1 gives 10 - 1 - 1 = 8 and i = 0 gives 9; the rows below go
        // on from 11.
        for (auto i = static_cast<std::int64_t>(above.size()) - 1; i >= 0; --i)
            b.around.push_back(BoardEntry{b.me->rank - 1 - i, above[static_cast<int>(i)][0].as<std::string>(),
                                          above[static_cast<int>(i)][1].as<double>()});
        rank = b.me->rank + 1;
        for (const auto& row : w.exec_params(std::string("SELECT name, renown FROM scores WHERE ") + Worse +
                                                 " ORDER BY renown DESC, achieved, player LIMIT 2",
                                             renown, achieved, *player))
            b.around.push_back(BoardEntry{rank++, row[0].as<std::string>(), row[1].as<double>()});
        return b;
    });
}

}  // namespace ew::server
