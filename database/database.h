// One small interface over the result databases: SQLite, embedded, and
// PostgreSQL, shared by a laboratory's instruments. Statements are the
// loader's own text with $1, $2 ... placeholders; values are always bound,
// never spliced into the text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace database {

using Blob = std::vector<std::uint8_t>;
// Null, integer, real, text (UTF-8) or bytes.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
using Row = std::vector<Value>;

enum class Dialect { Sqlite, Postgres };

// A failure of the database or its server; the message says what failed and why.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

class Database {
 public:
  virtual ~Database() = default;

  virtual Dialect dialect() const = 0;

  // Runs statements of the loader's own text that take no values (the schema).
  virtual void Execute(std::string_view sql) = 0;

  // Runs one statement with its placeholders bound to `values`, in order, and
  // returns its rows. Each text is prepared once per connection and reused.
  virtual std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values = {}) = 0;

  // A write transaction: it holds the database's write lock until it ends, so
  // two loaders of the same database take their turns instead of interleaving.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

// Opens "sqlite:PATH" (the file is created when missing) or a PostgreSQL
// connection string ("postgresql://..." or "host=... dbname=..."). Messages
// never repeat the connection string, which may hold a password.
std::unique_ptr<Database> Open(std::string_view url);

// The line to show when the backend `url` names cannot be loaded here (the
// PostgreSQL plugin or libpq is missing), or nothing.
std::optional<std::string> BackendMissing(std::string_view url);

// Rolls back unless committed, so an error or an exception anywhere in an
// import leaves the database as it was.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& database_;
  bool open_ = true;
};

}  // namespace database
