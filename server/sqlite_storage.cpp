/*
 * Keeps players, save versions and scores in SQLite tables. Each public method takes the lock,
 * prepares its statements, and copies the rows out before it returns. Writes run through
 * Impl::transaction, so what they read and what they then change belong to one unit; plain reads
 * just take the lock. The helpers in Impl take no lock themselves and rely on the caller holding
 * it. Failures to open, prepare, step or commit surface as StorageUnavailable.
 */
#include "server/sqlite_storage.h"

#include <sqlite3.h>

#include <mutex>

namespace ew::server {

namespace {

// Runs at each open, hence IF NOT EXISTS. UNIQUE on code_hash makes a second player with the same
// hash fail to insert, and gives the lookup by hash its index. scores_order has the same order as
// the board query: renown falling, then the earlier time, then the id.
const char* const Schema = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, code_hash TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS saves (player TEXT NOT NULL, version INTEGER NOT NULL, payload TEXT NOT NULL,
  renown REAL NOT NULL, saved TEXT NOT NULL, PRIMARY KEY (player, version));
CREATE TABLE IF NOT EXISTS scores (player TEXT PRIMARY KEY, name TEXT NOT NULL, renown REAL NOT NULL,
  achieved INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS scores_order ON scores (renown DESC, achieved, player);
)";

// One prepared statement, reset after each use.
class Statement {
public:
    // If preparing fails, the constructor throws and the destructor does not run; SQLite leaves
    // st_ null in that case, so nothing is left to finalise.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Statement() { sqlite3_finalize(st_); }
    // Not copyable, as two owners would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the string may go away before step().
    Statement& bind(int i, const std::string& s) {
        sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement& bind(int i, double v) {
        sqlite3_bind_double(st_, i, v);
        return *this;
    }
    // True while a row is there.
    bool step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
    }
    // A statement does nothing until it is stepped, so writes need this even though they give no
    // rows.
    void run() {
        while (step()) {
        }
    }
    // NULL becomes an empty string. The text is fetched before its length, as the fetch may
    // convert the value and change its size. The copy outlives the next step(), which the pointer
    // would not.
    std::string text(int c) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, c))) : std::string();
    }
    std::int64_t integer(int c) const { return sqlite3_column_int64(st_, c); }
    double real(int c) const { return sqlite3_column_double(st_, c); }

private:
    [[noreturn]] void fail() const { throw StorageUnavailable(sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace

struct SqliteStorage::Impl {
    sqlite3* db = nullptr;
    std::mutex mutex;

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied because SQLite allocated it and it has to be freed before the
            // throw.
            const std::string message = error ? error : "sqlite failed";
            sqlite3_free(error);
            throw StorageUnavailable(message);
        }
    }

    // Runs `body` in one write transaction, rolled back when it throws.
    template <class F>
    auto transaction(F&& body) {
        // The mutex is not recursive, so `body` may use the Impl helpers but not the public
        // methods, which would lock it again.
        std::lock_guard lock(mutex);
        // IMMEDIATE takes the write lock at the start, so no other connection can write between
        // the reads in `body` and its changes. It stands outside the try, as a failed BEGIN leaves
        // nothing to roll back.
        exec("BEGIN IMMEDIATE");
        try {
            // The result is kept until after the commit, so `body` must return a value; callers
            // with nothing to say return 0. Statements local to `body` are finalised by the time
            // COMMIT runs.
            auto result = body();
            exec("COMMIT");
            return result;
        } catch (...) {
            // Calls SQLite directly and ignores the outcome, since exec() could throw and hide the
            // first error. A failed COMMIT comes through here too.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::optional<SaveVersion> newest(const std::string& player) {
        Statement s(db, "SELECT version, renown, saved, payload FROM saves WHERE player = ?1 "
                        "ORDER BY version DESC LIMIT 1");
        s.bind(1, player);
        if (!s.step()) return std::nullopt;
        return SaveVersion{s.integer(0), s.real(1), s.text(2), s.text(3)};
    }

    // Adds a version and drops those that fall out of the window. If KeptVersions were 5, storing
    // version 12 would delete 7 and below and leave 8 to 12. Must run inside a transaction, so
    // that both statements take effect or neither does.
    std::int64_t insert(const std::string& player, std::int64_t version, const std::string& payload,
                        double renown, const std::string& saved) {
        Statement(db, "INSERT INTO saves (player, version, payload, renown, saved) VALUES (?1, ?2, ?3, ?4, ?5)")
            .bind(1, player).bind(2, version).bind(3, payload).bind(4, renown).bind(5, saved).run();
        Statement(db, "DELETE FROM saves WHERE player = ?1 AND version <= ?2")
            .bind(1, player).bind(2, version - KeptVersions).run();
        return version;
    }

    // The rank is one more than the number of scores that come before this one. The comparison
    // must follow the same order as the queries in board(), or the ranks would not match the
    // lists. The player's id settles full ties, so no two players share a rank.
    BoardEntry entryOf(const std::string& player) {
        Statement s(db, "SELECT s.name, s.renown, (SELECT COUNT(*) FROM scores o WHERE o.renown > s.renown "
                        "OR (o.renown = s.renown AND (o.achieved < s.achieved OR (o.achieved = s.achieved "
                        "AND o.player < s.player)))) FROM scores s WHERE s.player = ?1");
        s.bind(1, player);
        if (!s.step()) throw StorageUnavailable("score vanished");
        return BoardEntry{s.integer(2) + 1, s.text(0), s.real(1)};
    }
};

SqliteStorage::SqliteStorage(const std::string& file) : impl_(std::make_unique<Impl>()) {
    if (sqlite3_open_v2(file.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite usually
        // hands out a connection even when opening fails, and that one must be closed as well.
        const std::string message = impl_->db ? sqlite3_errmsg(impl_->db) : "cannot open";
        sqlite3_close(impl_->db);
        throw StorageUnavailable(message);
    }
    // In milliseconds: a statement that meets another connection's lock retries for up to 5
    // seconds before it fails.
    sqlite3_busy_timeout(impl_->db, 5000);
    // WAL: readers never wait for the writer, and a killed process leaves the
    // last committed transaction whole.
    impl_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    impl_->exec(Schema);
}

SqliteStorage::~SqliteStorage() { sqlite3_close(impl_->db); }

void SqliteStorage::createPlayer(const Player& p) {
    impl_->transaction([&] {
        Statement(impl_->db, "INSERT INTO players (id, code_hash) VALUES (?1, ?2)").bind(1, p.id).bind(2, p.codeHash).run();
        return 0;
    });
}

std::optional<Player> SqliteStorage::playerByCodeHash(const std::string& hash) {
    std::lock_guard lock(impl_->mutex);
    Statement s(impl_->db, "SELECT id, code_hash FROM players WHERE code_hash = ?1");
    s.bind(1, hash);
    if (!s.step()) return std::nullopt;
    return Player{s.text(0), s.text(1)};
}

// An unknown player changes no row and raises no error.
void SqliteStorage::replaceCodeHash(const std::string& player, const std::string& hash) {
    impl_->transaction([&] {
        Statement(impl_->db, "UPDATE players SET code_hash = ?2 WHERE id = ?1").bind(1, player).bind(2, hash).run();
        return 0;
    });
}

std::optional<SaveVersion> SqliteStorage::latestSave(const std::string& player) {
    std::lock_guard lock(impl_->mutex);
    return impl_->newest(player);
}

PutOutcome SqliteStorage::putSave(const std::string& player, std::int64_t replaces, const std::string& payload,
                                  double renown, const std::string& saved) {
    return impl_->transaction([&] {
        std::optional<SaveVersion> current = impl_->newest(player);
        // Versions start at 1, so 0 stands for no save yet, and a first save must name 0.
        const std::int64_t at = current ? current->version : 0;
        // Nothing is written on this path. `current` goes back to the caller, so the conflict can
        // be answered without a second read.
        if (at != replaces) return PutOutcome{.stored = false, .version = at, .newer = std::move(current)};
        return PutOutcome{.stored = true, .version = impl_->insert(player, at + 1, payload, renown, saved), .newer = std::nullopt};
    });
}

std::vector<SaveVersion> SqliteStorage::listVersions(const std::string& player) {
    std::lock_guard lock(impl_->mutex);
    // Payloads are not read for the list; the field stays empty in each entry.
    Statement s(impl_->db, "SELECT version, renown, saved FROM saves WHERE player = ?1 ORDER BY version DESC");
    s.bind(1, player);
    std::vector<SaveVersion> out;
    while (s.step()) out.push_back(SaveVersion{s.integer(0), s.real(1), s.text(2), {}});
    return out;
}

std::optional<std::int64_t> SqliteStorage::restoreVersion(const std::string& player, std::int64_t version,
                                                          const std::string& saved) {
    return impl_->transaction([&]() -> std::optional<std::int64_t> {
        Statement s(impl_->db, "SELECT payload, renown FROM saves WHERE player = ?1 AND version = ?2");
        s.bind(1, player).bind(2, version);
        if (!s.step()) return std::nullopt;
        // Copied out before the insert, which may delete this very row when it is the oldest one
        // kept.
        const std::string payload = s.text(0);
        const double renown = s.real(1);
        // The row just found proves that the player has a save, so newest() cannot come back empty
        // within this transaction.
        const std::int64_t at = impl_->newest(player)->version;
        return impl_->insert(player, at + 1, payload, renown, saved);
    });
}

BoardEntry SqliteStorage::postScore(const std::string& player, const std::string& name, double renown,
                                    std::int64_t achieved) {
    return impl_->transaction([&] {
        // Keeps the better renown along with the time it was reached, while the name follows the
        // latest post. In an upsert the right-hand sides see the row as it was, so the CASE
        // compares with the old renown although renown is set as well. A post of 40 over 50
        // changes just the name; an equal one keeps the earlier time and so its place.
        Statement(impl_->db,
                  "INSERT INTO scores (player, name, renown, achieved) VALUES (?1, ?2, ?3, ?4) "
                  "ON CONFLICT (player) DO UPDATE SET name = excluded.name, "
                  "achieved = CASE WHEN excluded.renown > scores.renown THEN excluded.achieved ELSE scores.achieved END, "
                  "renown = MAX(scores.renown, excluded.renown)")
            .bind(1, player).bind(2, name).bind(3, renown).bind(4, achieved).run();
        return impl_->entryOf(player);
    });
}

Board SqliteStorage::board(const std::optional<std::string>& player) {
    // Held over all the queries, so no other call on this object can shift the ranks between them.
    std::lock_guard lock(impl_->mutex);
    Board b;
    Statement top(impl_->db, "SELECT name, renown FROM scores ORDER BY renown DESC, achieved, player LIMIT ?1");
    // Written as a 64-bit value, since a plain int would be ambiguous between the integer and
    // double overloads of bind.
    top.bind(1, std::int64_t{TopEntries});
    for (std::int64_t rank = 1; top.step(); ++rank) b.top.push_back(BoardEntry{rank, top.text(0), top.real(1)});
    if (!player) return b;
    Statement mine(impl_->db, "SELECT renown, achieved FROM scores WHERE player = ?1");
    mine.bind(1, *player);
    // A player without a score gets the top list alone; `me` and `around` stay empty.
    if (!mine.step()) return b;
    const double renown = mine.real(0);
    const std::int64_t achieved = mine.integer(1);
    b.me = impl_->entryOf(*player);
    // The two conditions mirror each other and leave out the player's own row. Testing renown for
    // equality is sound, as ?1 was read from the same column.
    const char* const better = "renown > ?1 OR (renown = ?1 AND (achieved < ?2 OR (achieved = ?2 AND player < ?3)))";
    const char* const worse = "renown < ?1 OR (renown = ?1 AND (achieved > ?2 OR (achieved = ?2 AND player > ?3)))";
    // The order is reversed to get the two nearest scores instead of the first two of the board.
    // The built string may end with this line, because preparing a statement does not keep its SQL
    // text.
    Statement above(impl_->db, (std::string("SELECT name, renown FROM scores WHERE ") + better +
                                " ORDER BY renown ASC, achieved DESC, player DESC LIMIT 2").c_str());
    above.bind(1, renown).bind(2, achieved).bind(3, *player);
    std::vector<BoardEntry> up;
    // Rows come nearest first, so ranks count down: for rank 5 they are 4, then 3. Rank 1 finds no
    // rows.
    for (std::int64_t rank = b.me->rank - 1; above.step(); --rank) up.push_back(BoardEntry{rank, above.text(0), above.real(1)});
    // Turned round to read from the top, as 3, 4; the player's own entry is not in the list, and
    // ranks 6 and 7 follow.
    b.around.assign(up.rbegin(), up.rend());
    Statement below(impl_->db, (std::string("SELECT name, renown FROM scores WHERE ") + worse +
                                " ORDER BY renown DESC, achieved, player LIMIT 2").c_str());
    below.bind(1, renown).bind(2, achieved).bind(3, *player);
    for (std::int64_t rank = b.me->rank + 1; below.step(); ++rank) b.around.push_back(BoardEntry{rank, below.text(0), below.real(1)});
    return b;
}

}  // namespace ew::server
