// The export columns' names: each one name in the CSV, the JSON and the
// database, so each must be unique and a plain identifier that SQL, R and
// pandas take without quoting.
#include "reports/sample_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <set>
#include <string>

#include "reports/statistics_measures.h"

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

// The quarter-phi statistics are the statistics table's measures, in its
// order and of its kinds, each named with "quarter_" before it.
TEST(SampleColumns, QuarterStatisticsFollowTheStatisticsMeasures) {
  const auto columns = SampleColumns();
  const auto first = std::find_if(columns.begin(), columns.end(), [](const SampleColumn& column) {
    return column.name == "quarter_mean_phi";
  });
  ASSERT_NE(first, columns.end());
  const auto measures = StatisticsMeasures();
  ASSERT_GE(static_cast<std::size_t>(columns.end() - first), measures.size());
  for (std::size_t k = 0; k < measures.size(); ++k) {
    EXPECT_EQ(first[k].name, "quarter_" + std::string(measures[k].name));
    EXPECT_EQ(first[k].kind, measures[k].kind) << first[k].name;
  }
}

}  // namespace
}  // namespace gdl
