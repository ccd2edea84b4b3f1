// The moment an import or a schema change happens, as stored in the tables.
#pragma once

#include <string>

namespace database {

// The current UTC time in ISO 8601, "2026-12-31T09:40:00Z"; both databases
// read it as a timestamp with its zone.
std::string UtcNow();

}  // namespace database
