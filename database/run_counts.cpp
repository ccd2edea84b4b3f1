#include "database/run_counts.h"

#include <cstdint>
#include <string>

namespace database {

Value CountsValue(Dialect dialect, const std::vector<gdl::Integer>& counts) {
  if (dialect == Dialect::Postgres) {
    // An array's text form; the server reads it into the column's smallint[].
    std::string text = "{";
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(counts[i]);
    }
    return text + "}";
  }
  Blob bytes;
  bytes.reserve(counts.size() * 2);
  for (const gdl::Integer count : counts) {
    const auto bits = static_cast<std::uint16_t>(count);
    bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  return bytes;
}

}  // namespace database
