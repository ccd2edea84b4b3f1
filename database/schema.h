// The tables of the result database and their version. The version table
// lets a later loader see which tables it finds and bring them up to date.
#pragma once

#include <cstdint>

#include "database/database.h"
#include "database/schema_migrations.h"

namespace database {

// Creates the tables when the database has none, or brings an older
// version's up to date, inside the caller's transaction: the first tables,
// then every migration step the database has not had, each noted in
// schema_version. A database of a newer version than this loader's is
// refused (DatabaseError) rather than written in a layout the loader does
// not know.
void EnsureSchema(Database& database);

}  // namespace database
