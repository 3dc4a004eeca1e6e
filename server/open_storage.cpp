/*
 * Chooses the database by the prefix of `where`; without a PostgreSQL one it goes whole to
 * SqliteStorage, and `connections` is unused.
 */
#include "server/postgres_storage.h"
#include "server/sqlite_storage.h"

namespace ew::server {

std::unique_ptr<Storage> openStorage(const std::string& where, int connections) {
    if (where.starts_with("postgresql://") || where.starts_with("postgres://"))
        return std::make_unique<PostgresStorage>(where, connections);
    return std::make_unique<SqliteStorage>(where);
}

}  // namespace ew::server
