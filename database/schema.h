// The tables of the result database and their version. The version table
// lets a later loader see which tables it finds and bring them up to date.
#pragma once

#include <cstdint>

#include "database/database.h"

namespace database {

inline constexpr std::int64_t SchemaVersion = 1;

// Creates the tables when the database has none, inside the caller's
// transaction. A database of a newer version than this loader's is refused
// (DatabaseError) rather than written in a layout the loader does not know.
void EnsureSchema(Database& database);

}  // namespace database
