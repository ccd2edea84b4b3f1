// A column's value of the exports as the database binds it: a text's
// code-page bytes as UTF-8, a timestamp as it stands, nothing as NULL.
#pragma once

#include "database/database.h"
#include "reports/sample_columns.h"

namespace database {

Value DatabaseValue(gdl::ColumnKind kind, const gdl::ColumnValue& value);

}  // namespace database
