// Comma-separated values as RFC 4180 writes them: a field holding a comma,
// a quote, a line end or an edge blank is quoted, quotes inside doubled;
// records end with CR LF.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gdl {

// A number as its shortest exact decimal text ("0.5", "12.34"); empty for nothing.
std::string CsvNumber(std::optional<double> value);

class CsvWriter {
 public:
  explicit CsvWriter(std::ostream& out) : out_(out) {}

  void Record(const std::vector<std::string>& fields);

 private:
  std::ostream& out_;
};

}  // namespace gdl
