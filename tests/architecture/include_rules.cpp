#include "tests/architecture/include_rules.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace gdl::architecture {
namespace {

constexpr std::string_view kBeginMarker = "<!-- include rules:";
constexpr std::string_view kEndMarker = "<!-- end of include rules -->";

// The texts between backticks in one table cell.
std::vector<std::string> QuotedNames(std::string_view cell) {
  std::vector<std::string> names;
  for (std::size_t open = cell.find('`'); open != std::string_view::npos;
       open = cell.find('`', open)) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos)
      throw std::runtime_error("unclosed ` in row cell: " + std::string(cell));
    names.emplace_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsWithin(const std::string& folder, const std::string& key) {
  return folder == key ||
         (folder.size() > key.size() && folder.starts_with(key) && folder[key.size()] == '/');
}

// The row a folder belongs to: the longest key that holds it. A folder below a
// key that has rows for other subfolders of its own (platform/ has rows for
// video/, host/, ...) needs a row of its own: it is not taken for the key.
std::optional<std::string> RowOf(const IncludeRules& rules, const std::string& folder) {
  std::optional<std::string> best;
  for (const auto& [key, allowed] : rules)
    if (IsWithin(folder, key) && (!best || key.size() > best->size())) best = key;
  if (!best || folder == *best) return best;
  const bool key_has_subrows = std::any_of(rules.begin(), rules.end(), [&](const auto& row) {
    return row.first.size() > best->size() && IsWithin(row.first, *best);
  });
  if (key_has_subrows) return std::nullopt;
  return best;
}

}  // namespace

IncludeRules ParseIncludeRules(std::string_view document) {
  const std::size_t begin = document.find(kBeginMarker);
  const std::size_t end = document.find(kEndMarker);
  if (begin == std::string_view::npos || end == std::string_view::npos || end < begin)
    throw std::runtime_error("the include-rule markers are missing");
  std::istringstream table{std::string(document.substr(begin, end - begin))};
  IncludeRules rules;
  std::string line;
  std::getline(table, line);  // the marker
  while (std::getline(table, line)) {
    if (!line.starts_with("|")) continue;
    const std::size_t middle = line.find('|', 1);
    if (middle == std::string::npos) throw std::runtime_error("a row without two cells: " + line);
    const std::vector<std::string> folder =
        QuotedNames(std::string_view(line).substr(1, middle - 1));
    if (folder.empty()) continue;  // the header and its rule
    if (folder.size() != 1) throw std::runtime_error("a row names more than one folder: " + line);
    const std::vector<std::string> allowed = QuotedNames(std::string_view(line).substr(middle + 1));
    if (!rules.emplace(folder[0], std::set<std::string>(allowed.begin(), allowed.end())).second)
      throw std::runtime_error("a folder with two rows: " + folder[0]);
  }
  for (const auto& [key, allowed] : rules)
    for (const std::string& other : allowed)
      if (!rules.contains(other))
        throw std::runtime_error(key + " may include " + other + ", which has no row");
  return rules;
}

std::vector<SourceFile> ProductionSources(const std::filesystem::path& root) {
  std::vector<SourceFile> files;
  auto entry = std::filesystem::recursive_directory_iterator(root);
  for (; entry != std::filesystem::recursive_directory_iterator(); ++entry) {
    const std::string name = entry->path().filename().string();
    if (entry->is_directory()) {
      if (name == "tests" || name.starts_with("build") || name.starts_with("."))
        entry.disable_recursion_pending();
      continue;
    }
    const std::string extension = entry->path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(entry->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({std::filesystem::relative(entry->path(), root).generic_string(), text.str()});
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

std::vector<std::string> CheckIncludes(const IncludeRules& rules,
                                       const std::vector<SourceFile>& files) {
  static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> violations;
  for (const SourceFile& file : files) {
    const std::optional<std::string> from = RowOf(rules, Folder(file.path));
    if (!from) {
      violations.push_back(file.path + ": folder " + Folder(file.path) +
                           " has no row in the include rules");
      continue;
    }
    std::istringstream lines(file.text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const std::string included = match[1];
      const std::string where = file.path + ":" + std::to_string(number) + ": includes " + included;
      if (included.starts_with("../") || included.find("/../") != std::string::npos) {
        violations.push_back(where + " (a path that climbs)");
        continue;
      }
      if (included.find('/') == std::string::npos) continue;  // beside the file, or generated
      const std::optional<std::string> to = RowOf(rules, Folder(included));
      if (!to)
        violations.push_back(where + " (folder " + Folder(included) +
                             " has no row in the include rules)");
      else if (*to != *from && !rules.at(*from).contains(*to))
        violations.push_back(where + " (" + *from + " may not include " + *to + ")");
    }
  }
  return violations;
}

}  // namespace gdl::architecture
