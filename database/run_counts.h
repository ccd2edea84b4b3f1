// How a run's counts are stored: PostgreSQL keeps them as a smallint[]
// array, SQLite, which has no arrays, as a blob of 16-bit little-endian
// integers, point 1 first.
#pragma once

#include <vector>

#include "database/database.h"
#include "shared_data/numbers.h"

namespace database {

Value CountsValue(Dialect dialect, const std::vector<gdl::Integer>& counts);

}  // namespace database
