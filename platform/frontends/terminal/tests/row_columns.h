// Where text stands on a terminal row, whose characters come as UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace platform::testing {

// The column (from 1) of `part` in a UTF-8 row, or -1.
inline int ColumnOf(const std::string& row, const std::string& part) {
  const auto at = row.find(part);
  if (at == std::string::npos) return -1;
  int column = 1;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}

}  // namespace platform::testing
