// The steps that bring a result database from one schema version to the
// next, oldest first: step k takes version k + 1 to k + 2. A database made
// by any earlier loader is brought up to date by the steps it has not had,
// inside the import's transaction. A step is never changed once released;
// a change of the tables is a new step at the end. Braced words are the
// column types that differ between SQLite and PostgreSQL (see schema.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace database {

struct MigrationStep {
  std::int64_t to_version;
  std::string_view sql;
};

inline constexpr std::array SchemaMigrations = {
    // The date stamp takes the name it has in the exports.
    MigrationStep{2, "ALTER TABLE samples RENAME COLUMN taken_at TO date_time;"},
};

// The version the steps lead to; version 1 is the first tables' own.
inline constexpr std::int64_t SchemaVersion =
    1 + static_cast<std::int64_t>(SchemaMigrations.size());

constexpr bool StepsFollowEachOther() {
  for (std::size_t k = 0; k < SchemaMigrations.size(); ++k)
    if (SchemaMigrations[k].to_version != static_cast<std::int64_t>(k) + 2) return false;
  return true;
}
static_assert(StepsFollowEachOther(), "each step leads to the version after the one before");

}  // namespace database
