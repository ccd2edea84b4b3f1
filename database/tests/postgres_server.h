// A private PostgreSQL server for one test, from Debian's postgresql
// package: a cluster in a temporary folder, reached only through a Unix
// socket in that folder, stopped and removed with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace database::testing {

class PostgresServer {
 public:
  // Nothing, with the reason in `why_not`, when the server's binaries are not
  // installed. A server that is installed but does not start throws.
  static std::unique_ptr<PostgresServer> Start(std::string& why_not);

  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // A libpq connection string for one of the server's databases.
  std::string ConnectionString(const std::string& database = "postgres") const;

 private:
  PostgresServer(std::filesystem::path binaries, std::filesystem::path folder);

  std::filesystem::path binaries_;
  std::filesystem::path folder_;
};

}  // namespace database::testing
