#include "tests/architecture/include_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gdl::architecture {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr std::string_view kSmallTable = R"(
<!-- include rules: below -->
| folder | may include |
|---|---|
| `platform` | |
| `platform/host` | `platform` |
| `base` | `platform` |
| `program` | `base` `platform` |
<!-- end of include rules -->
)";

struct IncludeCase {
  const char* name;
  const char* path;
  const char* text;
  const char* violation;  // "" when the include is allowed
};

class IncludeRuleCases : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRuleCases, AreHeldToTheTable) {
  const IncludeRules rules = ParseIncludeRules(kSmallTable);
  const std::vector<std::string> violations =
      CheckIncludes(rules, {{GetParam().path, GetParam().text}});
  if (std::string(GetParam().violation).empty())
    EXPECT_THAT(violations, ::testing::IsEmpty());
  else
    EXPECT_THAT(violations, ::testing::ElementsAre(::testing::HasSubstr(GetParam().violation)));
}

INSTANTIATE_TEST_SUITE_P(
    Includes, IncludeRuleCases,
    ::testing::Values(
        IncludeCase{"Downward", "program/a.cpp", "#include \"base/data.h\"\n", ""},
        IncludeCase{"OwnFolder", "program/sub/a.cpp", "#include \"program/b.h\"\n", ""},
        IncludeCase{"BesideTheFile", "base/a.cpp", "#include \"version.h\"\n#include <vector>\n",
                    ""},
        IncludeCase{"Upward", "base/a.cpp", "\n  #  include \"program/flow.h\"\n",
                    "base/a.cpp:2: includes program/flow.h (base may not include program)"},
        IncludeCase{"IntoTheHost", "program/a.cpp", "#include \"platform/host/host.h\"\n",
                    "program may not include platform/host"},
        IncludeCase{"ClimbingPath", "program/a.cpp", "#include \"../base/data.h\"\n",
                    "a path that climbs"},
        IncludeCase{"FolderWithoutRow", "tools/a.cpp", "", "folder tools has no row"},
        IncludeCase{"SubfolderOfARowWithSubrows", "platform/video/a.h", "",
                    "folder platform/video has no row"},
        IncludeCase{"IncludedFolderWithoutRow", "program/a.cpp", "#include \"vendor/lib.h\"\n",
                    "folder vendor has no row"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(IncludeRuleTable, MalformedTablesAreRefused) {
  EXPECT_THROW(ParseIncludeRules("| `a` | |\n"), std::runtime_error);
  EXPECT_THROW(
      ParseIncludeRules("<!-- include rules: -->\n| `a` | `b` |\n<!-- end of include rules -->\n"),
      std::runtime_error);
  EXPECT_THROW(
      ParseIncludeRules(
          "<!-- include rules: -->\n| `a` | |\n| `a` | |\n<!-- end of include rules -->\n"),
      std::runtime_error);
}

// The repository itself: every include of the production code keeps to the
// table in docs/ARCHITECTURE.md.
TEST(ProjectIncludes, KeepToTheArchitectureTable) {
  const std::filesystem::path root = GDL_SOURCE_DIR;
  const IncludeRules rules = ParseIncludeRules(ReadText(root / "docs" / "ARCHITECTURE.md"));
  const std::vector<SourceFile> files = ProductionSources(root);
  ASSERT_GT(files.size(), 100u);
  EXPECT_THAT(CheckIncludes(rules, files), ::testing::IsEmpty());
}

}  // namespace
}  // namespace gdl::architecture
