// Reading CSV back in tests through libcsv, a parser that owes nothing to
// the writer under test. Strict: a stray quote fails the test.
#pragma once

#include <csv.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace gdl::testing {

using CsvRows = std::vector<std::vector<std::string>>;

inline CsvRows ParseCsv(std::string_view text) {
  struct csv_parser parser;
  EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI), 0);
  // Blanks are data, not padding to strip.
  csv_set_space_func(&parser, [](unsigned char) { return 0; });
  CsvRows rows(1);
  auto field = [](void* bytes, std::size_t size, void* data) {
    auto& fields = static_cast<CsvRows*>(data)->back();
    fields.push_back(size ? std::string(static_cast<const char*>(bytes), size) : std::string());
  };
  auto row = [](int, void* data) { static_cast<CsvRows*>(data)->emplace_back(); };
  const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), field, row, &rows);
  EXPECT_EQ(parsed, text.size()) << csv_strerror(csv_error(&parser));
  EXPECT_EQ(csv_fini(&parser, field, row, &rows), 0) << csv_strerror(csv_error(&parser));
  csv_free(&parser);
  rows.pop_back();  // the row the last record end opened
  return rows;
}

}  // namespace gdl::testing
