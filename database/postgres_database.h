// The shared backend: a PostgreSQL server, reached through libpq.
#pragma once

#include <memory>
#include <string>

#include "database/database.h"

namespace database {

std::unique_ptr<Database> OpenPostgres(const std::string& connection_string);

}  // namespace database
