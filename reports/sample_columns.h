// The columns of a saved sample in every form it leaves the folder in: the
// CSV export, the JSON export, the table of `list` and the database's
// samples table all come from this one list, in its order. A name is the
// CSV header, the JSON key and the database column alike, and needs no
// quoting in SQL, R or pandas. The GDL.DAT record's columns come first; the
// run's (quarter-phi classes, their statistics, the quality) follow.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "reports/sample_runs.h"
#include "reports/saved_results.h"

namespace gdl {

enum class ColumnKind {
  Whole,      // a whole number
  Text,       // code-page 437 bytes, trimmed
  Timestamp,  // ISO 8601 text, "2000-03-15T14:05:27"
  Real,       // a number, or nothing for a blank field
};

// One sample's value in a column: Whole as int64, Text and Timestamp as
// their text, Real as a double; nothing where the sample has no value (a
// blank field, or a run's figure of a sample without its run).
using ColumnValue =
    std::variant<std::optional<std::int64_t>, std::optional<std::string>, std::optional<double>>;

// A saved sample, with its run when the ring and its record still hold it.
struct SampleRow {
  const SavedSample& saved;
  const SampleRun* run = nullptr;
};

enum class ListAlign { Left, Right };

struct SampleColumn {
  std::string_view name;
  ColumnKind kind;
  // What the value measures, for the JSON export's `units`; empty for none.
  std::string_view unit;
  std::function<ColumnValue(const SampleRow& row)> value;
  // The column in the table of `list`; an empty heading leaves it out.
  std::string_view list_heading = {};
  std::size_t list_width = 0;
  ListAlign list_align = ListAlign::Left;
};

std::span<const SampleColumn> SampleColumns();

// The database type of a kind, with the braced words of the schema's text
// for the types that differ between SQLite and PostgreSQL.
std::string_view SqlType(ColumnKind kind);

}  // namespace gdl
