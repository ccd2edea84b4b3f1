#include "database/sqlite_database.h"

#include <sqlite3.h>

#include <map>
#include <string>

namespace database {
namespace {

// Another loader holding the write lock is waited for this long.
constexpr int BusyTimeoutMs = 60'000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& path) : path_(path.string()) {
    const int status = sqlite3_open_v2(path_.c_str(), &connection_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (status != SQLITE_OK) {
      const std::string reason =
          connection_ != nullptr ? sqlite3_errmsg(connection_) : sqlite3_errstr(status);
      sqlite3_close(connection_);
      throw DatabaseError("cannot open " + path_ + ": " + reason);
    }
    sqlite3_busy_timeout(connection_, BusyTimeoutMs);
    sqlite3_extended_result_codes(connection_, 1);
    Execute("PRAGMA foreign_keys = ON");
  }

  ~SqliteDatabase() override {
    statements_.clear();
    sqlite3_close(connection_);
  }

  Dialect dialect() const override { return Dialect::Sqlite; }

  void Execute(std::string_view sql) override {
    char* message = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(connection_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message != nullptr ? message : sqlite3_errmsg(connection_);
      sqlite3_free(message);
      throw Failure(reason);
    }
  }

  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values) override {
    sqlite3_stmt* statement = Prepared(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) {
      throw Failure("a statement was given " + std::to_string(values.size()) + " values for " +
                    std::to_string(sqlite3_bind_parameter_count(statement)) + " placeholders");
    }
    for (std::size_t i = 0; i < values.size(); ++i) Bind(statement, sql, i + 1, values[i]);

    std::vector<Row> rows;
    for (;;) {
      const int status = sqlite3_step(statement);
      if (status == SQLITE_DONE) break;
      if (status != SQLITE_ROW) {
        const std::string reason = sqlite3_errmsg(connection_);
        sqlite3_reset(statement);
        throw Failure(reason);
      }
      rows.push_back(ReadRow(statement));
    }
    sqlite3_reset(statement);
    return rows;
  }

  // IMMEDIATE takes the write lock at once: two loaders wait for each other
  // here rather than failing later when a reader tries to become a writer.
  void Begin() override { Execute("BEGIN IMMEDIATE"); }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override {
    if (sqlite3_get_autocommit(connection_) == 0) Execute("ROLLBACK");
  }

 private:
  DatabaseError Failure(const std::string& reason) const {
    return DatabaseError("SQLite database " + path_ + ": " + reason);
  }

  sqlite3_stmt* Prepared(std::string_view sql) {
    const std::string text(sql);
    auto found = statements_.find(text);
    if (found != statements_.end()) return found->second.get();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, text.c_str(), static_cast<int>(text.size()), &statement,
                           nullptr) != SQLITE_OK) {
      throw Failure(sqlite3_errmsg(connection_));
    }
    return statements_.emplace(text, StatementHandle(statement)).first->second.get();
  }

  // Placeholders are named $1, $2 ... as PostgreSQL numbers them; SQLite
  // takes them as names, so each is looked up rather than assumed in order.
  void Bind(sqlite3_stmt* statement, std::string_view sql, std::size_t number, const Value& value) {
    std::string name = "$";  // appended: GCC 12 -O3 warns falsely on "$" + string
    name += std::to_string(number);
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) throw Failure("no placeholder " + name + " in " + std::string(sql));
    int status = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
      status = sqlite3_bind_null(statement, index);
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      status = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      status = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      status = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    } else {
      // A null pointer would bind NULL, so an empty blob is bound as one.
      const Blob& bytes = std::get<Blob>(value);
      status = bytes.empty() ? sqlite3_bind_zeroblob(statement, index, 0)
                             : sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(),
                                                   SQLITE_TRANSIENT);
    }
    if (status != SQLITE_OK) throw Failure(sqlite3_errmsg(connection_));
  }

  static Row ReadRow(sqlite3_stmt* statement) {
    Row row;
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
      switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(statement, column));
          break;
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
          row.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
          break;
        }
        case SQLITE_BLOB: {
          // An empty blob comes back as a null pointer.
          const auto* bytes =
              static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
          const int size = sqlite3_column_bytes(statement, column);
          row.emplace_back(bytes != nullptr ? Blob(bytes, bytes + size) : Blob{});
          break;
        }
        default:
          row.emplace_back(std::monostate{});
      }
    }
    return row;
  }

  std::string path_;
  sqlite3* connection_ = nullptr;
  std::map<std::string, StatementHandle, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& path) {
  return std::make_unique<SqliteDatabase>(path);
}

}  // namespace database
