// The layers' include rules as data: the table of docs/ARCHITECTURE.md, and a
// check of a tree's "#include" lines against it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gdl::architecture {

// folder -> the folders its files may include besides their own.
using IncludeRules = std::map<std::string, std::set<std::string>>;

struct SourceFile {
  std::string path;  // relative to the project root, '/' separated
  std::string text;
};

// The rows between the document's include-rule markers; throws
// std::runtime_error when the markers or a row are malformed.
IncludeRules ParseIncludeRules(std::string_view document);

// The C++ files of the production code under `root`: every folder but tests/,
// build folders and hidden ones.
std::vector<SourceFile> ProductionSources(const std::filesystem::path& root);

// One line per include the rules do not allow, "path:line: why".
std::vector<std::string> CheckIncludes(const IncludeRules& rules,
                                       const std::vector<SourceFile>& files);

}  // namespace gdl::architecture
