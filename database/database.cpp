#include "database/database.h"

#include "database/postgres_plugin.h"
#include "database/sqlite_database.h"

namespace database {
namespace {

constexpr std::string_view SqlitePrefix = "sqlite:";

bool IsPostgresUrl(std::string_view url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://") ||
         url.find('=') != std::string_view::npos;
}

}  // namespace

std::optional<std::string> BackendMissing(std::string_view url) {
  if (!IsPostgresUrl(url) || url.starts_with(SqlitePrefix)) return std::nullopt;
  std::string error;
  if (!LoadPostgres(error)) return error;
  return std::nullopt;
}

std::unique_ptr<Database> Open(std::string_view url) {
  if (url.starts_with(SqlitePrefix)) {
    const std::string_view path = url.substr(SqlitePrefix.size());
    if (path.empty()) throw DatabaseError("sqlite: needs the path of the database file");
    return OpenSqlite(std::filesystem::path(path));
  }
  if (IsPostgresUrl(url)) {
    std::string error;
    const PostgresPlugin* postgres = LoadPostgres(error);
    if (!postgres) throw DatabaseError(error);
    return postgres->open(std::string(url));
  }
  throw DatabaseError(
      "unknown database: give sqlite:PATH or a PostgreSQL connection string "
      "(postgresql://... or host=... dbname=...)");
}

Transaction::Transaction(Database& database) : database_(database) {
  database_.Begin();
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    database_.Rollback();
  } catch (const DatabaseError&) {
    // The connection is gone; the server or the file's journal undoes the
    // transaction on its own.
  }
}

void Transaction::Commit() {
  database_.Commit();
  open_ = false;
}

}  // namespace database
