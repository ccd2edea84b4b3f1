// An INSERT's text from its table and column names, with one numbered
// placeholder per column, so the names and the placeholders cannot drift
// apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace database {

// "INSERT INTO table (a, b) VALUES ($1, $2)" and then `tail` (e.g. " RETURNING id").
std::string InsertStatement(std::string_view table, const std::vector<std::string_view>& columns,
                            std::string_view tail = {});

}  // namespace database
