// The optional parts come from plugins beside the program: a part asked for
// whose plugin is missing stops the start-up with one line saying what to
// install, and a part that is there does its work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/tests/headless_run.h"
#include "app/tests/whole_sample_keys.h"
#include "platform/testing/command_run.h"
#include "platform/testing/test_files.h"

namespace {

namespace fs = std::filesystem;

using platform::testing::ReadFile;

class OptionalPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
  }

  // The program alone in a folder of its own: no plugin is beside it.
  fs::path ProgramAlone() const {
    const fs::path alone = folder_ / "alone";
    fs::create_directories(alone);
    fs::copy_file(GDL_BINARY, alone / "gdl", fs::copy_options::overwrite_existing);
    return alone / "gdl";
  }

  const platform::testing::TemporaryFolder temporary_{"gdl-parts"};
  const fs::path folder_ = temporary_.path();
};

TEST_F(OptionalPartsTest, APartWithoutItsPluginIsOneLineNamingThePackageAndStatus2) {
  const fs::path program = ProgramAlone();
  const struct {
    const char* options;
    bool built;
    std::string line_start;
    const char* package;
  } cases[] = {
      {"--clock live --signal serial:/dev/ttyS0", GDL_WITH_SERIAL,
       "gdl: --signal serial:", "libserialport0"},
      {"--clock live --signal sigrok:demo", GDL_WITH_SIGROK, "gdl: --signal sigrok:", "libsigrok4"},
      {"--printer pdf:printouts", GDL_WITH_PDF, "gdl: --printer pdf:", "libcairo2"},
      {"--display window", GDL_WITH_WINDOW, "gdl: --display window", "libsdl2-2.0-0"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.options);
    const auto ran = platform::testing::RunFromFolder(
        folder_, program.string() + " --dir " + folder_.string() + " " + each.options);
    EXPECT_EQ(ran.status, 2);
    EXPECT_TRUE(ran.err.starts_with(each.line_start)) << ran.err;
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
    const std::string names = each.built ? each.package : "=OFF";
    EXPECT_NE(ran.err.find(names), std::string::npos) << ran.err;
  }
}

// The PNG writer is no optional part, but it is a plugin all the same: a
// picture without it fails as a picture fails, with the line of what to install.
TEST_F(OptionalPartsTest, APictureWithoutItsPluginIsOneLineNamingThePackage) {
  const std::string keys = (folder_ / "keys.txt").string();
  std::ofstream(keys) << "snap " << (folder_ / "screen.png").string() << "\n";
  const auto ran = platform::testing::RunFromFolder(
      folder_, ProgramAlone().string() + " --display headless --dir " + folder_.string() +
                   " --keys " + keys);
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(ran.err.starts_with("gdl: snap")) << ran.err;
  EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
  EXPECT_NE(ran.err.find("gdl-png.so"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("libpng16-16"), std::string::npos) << ran.err;
  EXPECT_FALSE(fs::exists(folder_ / "screen.png"));
}

TEST_F(OptionalPartsTest, AHeadlessSampleLoadsOnlyTheRuntimeAndZlib) {
  // The dynamic loader names every library it initialises, dlopen()ed ones too.
  const std::string keys = (folder_ / "keys.txt").string();
  std::ofstream(keys) << WholeSampleKeys();
  const auto ran = platform::testing::RunFromFolder(
      folder_, "LD_DEBUG=libs " + std::string(GDL_BINARY) + " --display headless --dir " +
                   folder_.string() + " --keys " + keys);
  ASSERT_EQ(ran.status, 0) << ran.err.substr(ran.err.size() -
                                             std::min<std::size_t>(ran.err.size(), 2000));
  // The C++ runtime and zlib, whose CRC-32 checks the run's record; a
  // sanitizer build adds its runtimes. A session that takes no picture
  // loads no libpng.
  static const std::regex kAllowed(
      "(libc|libm|libstdc\\+\\+|libgcc_s|libz|libasan|libubsan)\\.so[.0-9]*");
  std::set<std::string> others;
  std::istringstream lines(ran.err);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find("calling init: ");
    if (at == std::string::npos) continue;
    const std::string name = fs::path(line.substr(at + 14)).filename().string();
    if (!std::regex_match(name, kAllowed) && !name.starts_with("ld-linux")) others.insert(name);
  }
  EXPECT_TRUE(others.empty()) << ::testing::PrintToString(others);
}

#if GDL_WITH_PDF
TEST_F(OptionalPartsTest, ThePdfPrinterWritesThePrintoutThroughItsPlugin) {
  ASSERT_EQ(RunHeadless(folder_, WholeSampleKeys(), "--printer pdf:" + (folder_ / "pdf").string()),
            0)
      << ReadFile(folder_ / "stderr.txt");
  EXPECT_TRUE(ReadFile(folder_ / "pdf/printout-001.pdf").starts_with("%PDF-"));
  EXPECT_NE(ReadFile(folder_ / "stderr.txt").find("printout " + (folder_ / "pdf").string()),
            std::string::npos)
      << ReadFile(folder_ / "stderr.txt");
}
#endif

}  // namespace
