#include "platform/plugins/plugin_loader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/plugins/tests/test_plugin.h"

namespace platform {
namespace {

// A folder holding a copy of one plugin under the part's file name.
class PluginFolder {
 public:
  explicit PluginFolder(const std::filesystem::path& plugin = {})
      : path_(std::filesystem::temp_directory_path() /
              ("gdl-plugins-" + std::to_string(getpid()) + "-" + std::to_string(++made_))) {
    std::filesystem::create_directories(path_);
    if (!plugin.empty()) std::filesystem::copy_file(plugin, path_ / "gdl-part.so");
  }
  ~PluginFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int made_ = 0;
  std::filesystem::path path_;
};

constexpr PluginPart kPart = {"gdl-part.so", "--part", "libpart0"};
int ProgramAnswer() {
  return 41;
}
constexpr TestProgramCalls kCalls = {&ProgramAnswer};

TEST(PluginLoader, APluginGetsTheProgramsCallsAndGivesItsTable) {
  PluginFolder empty, holding(GDL_TEST_PLUGIN);
  std::string error;
  const auto* table = static_cast<const TestPlugin*>(
      LoadPlugin(kPart, TestPlugin::kVersion, &kCalls, {empty.path(), holding.path()}, error));
  ASSERT_NE(table, nullptr) << error;
  EXPECT_EQ(table->answer(), 42);
}

TEST(PluginLoader, WhatIsMissingIsOneLineNamingThePackage) {
  PluginFolder empty, needs_absent(GDL_TEST_PLUGIN_NEEDS_ABSENT), holding(GDL_TEST_PLUGIN);
  static constexpr LibraryPackage kAbsent[] = {{"libgdl-test-absent.so", "libabsent1"}};
  constexpr PluginPart kPartWithOther = {"gdl-part.so", "--part", "libpart0", kAbsent};
  const struct {
    const char* name;
    std::filesystem::path folder;
    int version;
    std::string expected;
    PluginPart part = kPart;
  } cases[] = {
      {"no plugin", empty.path(), TestPlugin::kVersion,
       "--part is not installed: gdl-part.so is in none of " + empty.path().string() +
           " (it comes with gdl, and needs the Debian package libpart0)"},
      {"its library missing", needs_absent.path(), TestPlugin::kVersion,
       "--part needs libgdl-test-absent.so from the Debian package libpart0 (apt install "
       "libpart0)"},
      {"its library of another package missing", needs_absent.path(), TestPlugin::kVersion,
       "--part needs libgdl-test-absent.so from the Debian package libabsent1 (apt install "
       "libabsent1)",
       kPartWithOther},
      {"another build's plugin", holding.path(), TestPlugin::kVersion + 1,
       "--part: " + (holding.path() / "gdl-part.so").string() +
           " is not a plugin of this build of gdl (install the program and its plugins "
           "together)"},
  };
  for (const auto& each : cases) {
    std::string error;
    EXPECT_EQ(LoadPlugin(each.part, each.version, &kCalls, {each.folder}, error), nullptr)
        << each.name;
    EXPECT_EQ(error, each.expected) << each.name;
  }
}

TEST(PluginLoader, TheProgramsOwnFolderComesFirst) {
  const auto folders = PluginFolders();
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.front(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace platform
