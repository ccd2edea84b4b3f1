// PostgreSQL is reached through libpq in a plugin (gdl-postgres.so) that only
// a command given a PostgreSQL connection loads.
#pragma once

#include <memory>
#include <string>

#include "database/database.h"

namespace database {

struct PostgresPlugin {
  static constexpr int kVersion = 1;
  std::unique_ptr<Database> (*open)(const std::string& connection_string);
};

// The plugin's table, or nothing with `error` the line to show.
const PostgresPlugin* LoadPostgres(std::string& error);

}  // namespace database
