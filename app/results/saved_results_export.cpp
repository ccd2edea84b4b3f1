#include "app/results/saved_results_export.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <variant>

#include "platform/video/cp437.h"
#include "reports/csv_writer.h"
#include "reports/sample_columns.h"

namespace results {

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const std::string& bytes) {
  return platform::Cp437ToUtf8(bytes);
}

// A text value is code-page bytes; a timestamp is ASCII already. Nothing is
// an empty field.
std::string CsvField(const gdl::SampleColumn& column, const gdl::ColumnValue& value) {
  if (const auto* number = std::get_if<std::optional<std::int64_t>>(&value))
    return *number ? std::to_string(**number) : "";
  if (const auto* real = std::get_if<std::optional<double>>(&value)) return gdl::CsvNumber(*real);
  const auto& text = std::get<std::optional<std::string>>(value);
  if (!text) return "";
  return column.kind == gdl::ColumnKind::Text ? Utf8(*text) : *text;
}

Json JsonValue(const gdl::SampleColumn& column, const gdl::ColumnValue& value) {
  return std::visit(
      [&column](const auto& held) -> Json {
        if (!held) return nullptr;
        if constexpr (std::is_same_v<std::decay_t<decltype(*held)>, std::string>) {
          return column.kind == gdl::ColumnKind::Text ? Utf8(*held) : *held;
        } else {
          return *held;
        }
      },
      value);
}

// The sample's run, or none.
const gdl::SampleRun* RunOf(const SampleRuns& runs, std::size_t sample) {
  return sample < runs.size() && runs[sample] ? &*runs[sample] : nullptr;
}

// A value's text as it stands `depth` levels down a document dumped with an
// indent of two. A folder name need not be UTF-8: its stray bytes become U+FFFD.
std::string Dumped(const Json& value, std::size_t depth) {
  const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  const std::string indent = "\n" + std::string(2 * depth, ' ');
  std::string indented;
  indented.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      indented += indent;
    } else {
      indented += c;
    }
  }
  return indented;
}

// Pads the code-page bytes, so each character is one column, then converts.
std::string LeftCell(const std::string& bytes, std::size_t width) {
  std::string cut = bytes.substr(0, width);
  cut.resize(width, ' ');
  return Utf8(cut);
}

std::string RightCell(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string ListCell(const gdl::SampleColumn& column, const std::string& text) {
  return column.list_align == gdl::ListAlign::Left ? LeftCell(text, column.list_width)
                                                   : RightCell(text, column.list_width);
}

// The value as `list` shows it: the CSV's text, still in code-page bytes.
std::string ListText(const gdl::ColumnValue& value) {
  if (const auto* number = std::get_if<std::optional<std::int64_t>>(&value))
    return *number ? std::to_string(**number) : "";
  if (const auto* real = std::get_if<std::optional<double>>(&value)) return gdl::CsvNumber(*real);
  return std::get<std::optional<std::string>>(value).value_or("");
}

}  // namespace

std::string SamplesCsv(const gdl::SavedResults& results, const SampleRuns& runs) {
  std::ostringstream out;
  gdl::CsvWriter csv(out);
  std::vector<std::string> header;
  for (const auto& column : gdl::SampleColumns()) header.emplace_back(column.name);
  csv.Record(header);
  std::vector<std::string> row;
  for (std::size_t k = 0; k < results.samples.size(); ++k) {
    row.clear();
    const gdl::SampleRow sample{results.samples[k], RunOf(runs, k)};
    for (const auto& column : gdl::SampleColumns())
      row.push_back(CsvField(column, column.value(sample)));
    csv.Record(row);
  }
  return out.str();
}

void SamplesJson(const std::filesystem::path& folder, const gdl::SavedResults& results,
                 const SampleRuns& runs, const std::function<void(std::string_view)>& out) {
  Json units = Json::object();
  for (const auto& column : gdl::SampleColumns())
    if (!column.unit.empty()) units[std::string(column.name)] = column.unit;
  // The document is written a sample at a time, as dumping it whole would
  // write it, and handed on in pieces: thousands of samples never stand in
  // memory, as JSON values or as text.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string text = "{\n  \"folder\": " + Dumped(folder.string(), 1) +
                     ",\n  \"units\": " + Dumped(units, 1) + ",\n  \"samples\": ";
  if (results.samples.empty()) text += "[]";
  for (std::size_t k = 0; k < results.samples.size(); ++k) {
    Json sample = Json::object();
    const gdl::SampleRow row{results.samples[k], RunOf(runs, k)};
    for (const auto& column : gdl::SampleColumns())
      sample[std::string(column.name)] = JsonValue(column, column.value(row));
    text += (k == 0 ? "[\n    " : ",\n    ") + Dumped(sample, 2);
    if (text.size() >= kPiece) {
      out(text);
      text.clear();
    }
  }
  if (!results.samples.empty()) text += "\n  ]";
  text += ",\n  \"problems\": " + Dumped(results.problems, 1) +
          ",\n  \"warnings\": " + Dumped(results.warnings, 1) + "\n}\n";
  out(text);
}

std::string SamplesTable(const gdl::SavedResults& results) {
  std::string table;
  for (const auto& column : gdl::SampleColumns()) {
    if (column.list_heading.empty()) continue;
    if (!table.empty()) table += ' ';
    table += ListCell(column, std::string(column.list_heading));
  }
  table += "\n";
  for (const auto& sample : results.samples) {
    std::string line;
    for (const auto& column : gdl::SampleColumns()) {
      if (column.list_heading.empty()) continue;
      if (!line.empty()) line += ' ';
      line += ListCell(column, ListText(column.value({sample})));
    }
    table += line + "\n";
  }
  return table;
}

}  // namespace results
