#include "database/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <map>
#include <string>

namespace database {
namespace {

// Type identifiers of the server's built-in types (pg_type.oid), fixed for
// every server version.
constexpr Oid BoolType = 16;
constexpr Oid ByteaType = 17;
constexpr Oid Int8Type = 20;
constexpr Oid Int2Type = 21;
constexpr Oid Int4Type = 23;
constexpr Oid Float4Type = 700;
constexpr Oid Float8Type = 701;
constexpr Oid NumericType = 1700;

// Imports of every instrument take this lock for their whole transaction, so
// they take turns (SQLite's write lock does the same for its file).
constexpr const char* ImportLock = "SELECT pg_advisory_xact_lock(74020514)";

constexpr int TextFormat = 0;
constexpr int BinaryFormat = 1;

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using ResultHandle = std::unique_ptr<PGresult, ResultDeleter>;

std::string Trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

std::string NumberText(std::int64_t value) {
  return std::to_string(value);
}

// The shortest text that reads back as the same double.
std::string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

template <typename Number>
Number ParseNumber(const char* text, int length) {
  Number value{};
  std::from_chars(text, text + length, value);
  return value;
}

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(const std::string& connection_string)
      : connection_(PQconnectdb(connection_string.c_str())) {
    if (connection_ == nullptr) throw DatabaseError("PostgreSQL: out of memory");
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string reason = Trimmed(PQerrorMessage(connection_));
      PQfinish(connection_);
      throw DatabaseError("cannot connect to PostgreSQL: " + reason);
    }
    // Texts go both ways as UTF-8 whatever the server's or the client's locale.
    if (PQsetClientEncoding(connection_, "UTF8") != 0) {
      const std::string reason = Trimmed(PQerrorMessage(connection_));
      PQfinish(connection_);
      throw DatabaseError("PostgreSQL: cannot use UTF-8: " + reason);
    }
    Execute("SET client_min_messages = warning");
  }

  ~PostgresDatabase() override { PQfinish(connection_); }

  Dialect dialect() const override { return Dialect::Postgres; }

  void Execute(std::string_view sql) override {
    const std::string text(sql);
    Check(ResultHandle(PQexec(connection_, text.c_str())));
  }

  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values) override {
    const std::string& name = Prepared(sql);
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0);
    std::vector<int> formats(values.size(), TextFormat);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const Value& value = values[i];
      if (std::holds_alternative<std::monostate>(value)) continue;
      if (const auto* bytes = std::get_if<Blob>(&value)) {
        // Bytes go as they are, in binary, so no escaping can alter them.
        // An empty blob still needs a pointer: a null one would mean NULL.
        pointers[i] = bytes->empty() ? "" : reinterpret_cast<const char*>(bytes->data());
        lengths[i] = static_cast<int>(bytes->size());
        formats[i] = BinaryFormat;
        continue;
      }
      if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        texts[i] = NumberText(*integer);
      } else if (const auto* real = std::get_if<double>(&value)) {
        texts[i] = NumberText(*real);
      } else {
        texts[i] = std::get<std::string>(value);
      }
      pointers[i] = texts[i].c_str();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    ResultHandle result(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()),
                                       pointers.data(), lengths.data(), formats.data(),
                                       TextFormat));
    Check(result);
    return ReadRows(result.get());
  }

  void Begin() override {
    Execute("BEGIN");
    Execute(ImportLock);
  }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override {
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) Execute("ROLLBACK");
  }

 private:
  void Check(const ResultHandle& result) const {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* message = result ? PQresultErrorMessage(result.get()) : "";
    throw DatabaseError("PostgreSQL: " +
                        Trimmed(*message != '\0' ? message : PQerrorMessage(connection_)));
  }

  // Named server-side statements, one per text; the server infers each
  // placeholder's type from where it stands.
  const std::string& Prepared(std::string_view sql) {
    const std::string text(sql);
    auto found = statements_.find(text);
    if (found != statements_.end()) return found->second;
    const std::string name = "gdl_" + std::to_string(statements_.size() + 1);
    Check(ResultHandle(PQprepare(connection_, name.c_str(), text.c_str(), 0, nullptr)));
    return statements_.emplace(text, name).first->second;
  }

  static std::vector<Row> ReadRows(PGresult* result) {
    std::vector<Row> rows;
    const int columns = PQnfields(result);
    for (int tuple = 0; tuple < PQntuples(result); ++tuple) {
      Row row;
      for (int column = 0; column < columns; ++column) {
        if (PQgetisnull(result, tuple, column)) {
          row.emplace_back(std::monostate{});
          continue;
        }
        const char* text = PQgetvalue(result, tuple, column);
        const int length = PQgetlength(result, tuple, column);
        switch (PQftype(result, column)) {
          case Int2Type:
          case Int4Type:
          case Int8Type:
            row.emplace_back(ParseNumber<std::int64_t>(text, length));
            break;
          case Float4Type:
          case Float8Type:
          case NumericType:
            row.emplace_back(ParseNumber<double>(text, length));
            break;
          case BoolType:
            row.emplace_back(static_cast<std::int64_t>(text[0] == 't'));
            break;
          case ByteaType:
            row.emplace_back(Unescaped(text));
            break;
          default:
            row.emplace_back(std::string(text, length));
        }
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  static Blob Unescaped(const char* text) {
    std::size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    if (bytes == nullptr) throw DatabaseError("PostgreSQL: out of memory");
    Blob blob(bytes, bytes + size);
    PQfreemem(bytes);
    return blob;
  }

  PGconn* connection_;
  std::map<std::string, std::string, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& connection_string) {
  return std::make_unique<PostgresDatabase>(connection_string);
}

}  // namespace database
