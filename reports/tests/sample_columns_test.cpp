// The export columns' names: each one name in the CSV, the JSON and the
// database, so each must be unique and a plain identifier that SQL, R and
// pandas take without quoting.
#include "reports/sample_columns.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace gdl {
namespace {

TEST(SampleColumns, NamesAreUniquePlainIdentifiers) {
  const std::regex plain("[a-z][a-z0-9_]*");
  std::set<std::string_view> seen;
  for (const SampleColumn& column : SampleColumns()) {
    EXPECT_TRUE(std::regex_match(std::string(column.name), plain)) << column.name;
    EXPECT_TRUE(seen.insert(column.name).second) << column.name << " twice";
    if (!column.list_heading.empty()) {
      EXPECT_GE(column.list_width, column.list_heading.size()) << column.name;
    }
  }
}

}  // namespace
}  // namespace gdl
