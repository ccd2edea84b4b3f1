// The manners every command shares: --version, the exit statuses in --help,
// bad choices refused; and the session's one-line summary on exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/host_options.h"
#include "app/session.h"
#include "app/tests/headless_run.h"
#include "app/tests/whole_sample_keys.h"
#include "platform/status_notes.h"
#include "platform/testing/test_files.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string out;
};

Ran RunCommand(const std::string& command) {
  Ran ran;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) ran.out.append(buffer, got);
  const int status = ::pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

TEST(CommandLineTest, EveryCommandGivesItsVersionAndItsExitStatuses) {
  const std::string folder = fs::path(GDL_BINARY).parent_path().string();
  for (const std::string command : {"gdl", "gdl-analyze"}) {
    SCOPED_TRACE(command);
    const Ran version = RunCommand(folder + "/" + command + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out,
                                 std::regex(command + " [0-9]+\\.[0-9]+\\.[0-9]+( \\(.+\\))?\n")))
        << version.out;
    const Ran help = RunCommand(folder + "/" + command + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Exit status:\n  0 "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("  2 "), std::string::npos);
  }
  EXPECT_NE(RunCommand(std::string(GDL_BINARY) + " --help").out.find("  130  Ctrl+C"),
            std::string::npos);
}

// A script that runs several commands can tell whose complaint a line is.
TEST(CommandLineTest, EveryCommandsOwnErrorsStartWithItsName) {
  const std::string folder = fs::path(GDL_BINARY).parent_path().string();
  for (const std::string command : {"gdl", "gdl-analyze", "gdl-results", "gdl-print"}) {
    if (!fs::exists(folder + "/" + command)) continue;  // built without its part
    const Ran ran = RunCommand(folder + "/" + command + " --no-such-option");
    EXPECT_EQ(ran.status, 2) << command;
    EXPECT_EQ(ran.out.rfind(command + ": ", 0), 0u) << ran.out;
  }
  const Ran bad_choice = RunCommand(std::string(GDL_BINARY) + " --clock slow");
  EXPECT_EQ(bad_choice.out.rfind("gdl: --clock: slow not in {live,fast}", 0), 0u) << bad_choice.out;
}

// The README's table of the program's exit statuses, every number of it in --help.
TEST(CommandLineTest, TheProgramsHelpListsEveryExitStatusOfTheReadme) {
  std::ifstream readme(std::string(GDL_SOURCE_DIR) + "/README.md");
  std::string line;
  while (std::getline(readme, line) && !line.starts_with("Exit statuses")) {
  }
  std::vector<std::string> statuses;
  const std::regex number("[0-9]+");
  while (std::getline(readme, line) && (line.empty() || line.starts_with("|"))) {
    const std::string first = line.substr(0, line.find('|', 1));
    for (std::sregex_iterator it(first.begin(), first.end(), number), end; it != end; ++it)
      statuses.push_back(it->str());
  }
  ASSERT_GE(statuses.size(), 8u) << "the README's table";
  const std::string help = RunCommand(std::string(GDL_BINARY) + " --help").out;
  for (const std::string& status : statuses)
    EXPECT_NE(help.find("\n  " + status + " "), std::string::npos) << status << "\n" << help;
}

// Each command given /dev/zero or a file far too large, in a small address
// space: a clear message of its own and its exit status, never an abort.
TEST(CommandLineTest, NoCommandAbortsOnEndlessInputOrLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  const fs::path folder = fs::path(GDL_BINARY).parent_path();
  const fs::path work = fs::temp_directory_path() / ("gdl-bounded-" + std::to_string(::getpid()));
  fs::create_directories(work);
  const fs::path huge = work / "huge.dat";
  std::ofstream{huge}.close();
  fs::resize_file(huge, 1u << 30);  // sparse: 1 GB that takes no disk
  struct Case {
    std::string command;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"gdl-analyze /dev/zero", 2, "gdl-analyze: /dev/zero is not a raw-data file: it is larger"},
      {"gdl-analyze " + huge.string(), 2, "larger than 65536 bytes"},
      {"gdl-print /dev/zero -o " + (work / "z.pdf").string(), 2, "gdl-print: "},
      {"gdl-results /dev/zero list", 2, "gdl-results: /dev/zero is not a folder"},
      {"gdl --display headless --dir " + work.string() + " --keys /dev/zero", 2,
       "gdl: the keys file \"/dev/zero\" is larger than"},
      {"gdl --display headless --dir " + work.string() + " --scenario /dev/zero", 1,
       "gdl: out of memory"},
  };
  for (const Case& c : cases) {
    const std::string program = c.command.substr(0, c.command.find(' '));
    if (!fs::exists(folder / program)) continue;  // built without its part
    const Ran ran =
        RunCommand("bash -c 'ulimit -v 200000; exec " + (folder / c.command).string() + "'");
    EXPECT_EQ(ran.status, c.status) << c.command << "\n" << ran.out;
    EXPECT_NE(ran.out.find(c.said), std::string::npos) << c.command << "\n" << ran.out;
  }
  fs::remove_all(work);
}

TEST(CommandLineTest, TheDisplayAndRealtimeChoicesAreReadAndBadOnesRefused) {
  struct Case {
    std::vector<const char*> arguments;
    bool accepted;
  };
  const Case cases[] = {
      {{"gdl", "--terminal-graphics", "pixels", "--aspect", "square", "--mute"}, true},
      {{"gdl", "--terminal-graphics", "ascii"}, false},
      {{"gdl", "--aspect", "16:9"}, false},
      {{"gdl", "--realtime", "on"}, true},
      {{"gdl", "--realtime", "always"}, false},
      {{"gdl", "--scale", "whole"}, true},
      {{"gdl", "--scale", "2"}, false},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    const auto parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), false);
    EXPECT_EQ(!parsed.exit_status.has_value(), c.accepted) << c.arguments[1];
    if (!c.accepted) {
      EXPECT_EQ(parsed.exit_status, 2);
    }
  }
  std::vector<char*> argv;
  for (const char* argument :
       {"gdl", "--terminal-graphics", "pixels", "--aspect", "square", "--mute", "--scale", "whole"})
    argv.push_back(const_cast<char*>(argument));
  const auto line = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), false).line;
  EXPECT_EQ(line.terminal_graphics, platform::TerminalGraphics::Pixels);
  EXPECT_EQ(line.window.aspect, platform::WindowAspect::Square);
  EXPECT_TRUE(line.window.mute);
  EXPECT_EQ(line.realtime, platform::RealtimeChoice::Auto);
  EXPECT_EQ(line.window.scale, platform::WindowScale::Whole);
  EXPECT_EQ(app::ParseCommandLine(1, argv.data(), false).line.window.scale,
            platform::WindowScale::Fill);
}

TEST(CommandLineTest, TheWaterTemperatureIsCheckedAndKeptWithEachRun) {
  const struct {
    std::vector<const char*> arguments;
    std::optional<double> temperature;  // nothing: refused, or not given
    bool accepted;
  } cases[] = {
      {{"gdl", "--water-temperature", "14.5"}, 14.5, true},
      {{"gdl", "--water-temperature", "0"}, 0.0, true},
      {{"gdl", "--water-temperature", "41"}, std::nullopt, false},
      {{"gdl", "--water-temperature", "warm"}, std::nullopt, false},
      {{"gdl"}, std::nullopt, true},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    const auto parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), false);
    SCOPED_TRACE(c.arguments.size() > 2 ? c.arguments[2] : "none");
    EXPECT_EQ(!parsed.exit_status.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(parsed.line.water_temperature, c.temperature);
    }
  }

  const platform::testing::TemporaryFolder folder("gdl-water");
  ASSERT_EQ(std::system(("bash " + std::string(GDL_SOURCE_DIR) + "/scripts/prepare-folder.sh " +
                         folder.path().string() + " > /dev/null")
                            .c_str()),
            0);
  ASSERT_EQ(RunHeadless(folder.path(), WholeSampleKeys(), "--water-temperature 14"), 0);
  std::ifstream record(folder.path() / "RawDat1.json");
  const auto json = nlohmann::json::parse(record);
  EXPECT_EQ(json["water_temperature_c"], 14.0);
}

TEST(CommandLineTest, TheSessionSumsUpWhatItWroteOnStandardError) {
  std::random_device entropy;
  const fs::path folder = fs::temp_directory_path() / ("gdl-summary-" + std::to_string(entropy()));
  fs::create_directories(folder);
  std::ofstream(folder / "keys.txt") << "until Press 'Enter'to start main program.\n";
  app::CommandLine line;
  line.folder = folder;
  line.keys = folder / "keys.txt";
  platform::Notes().Wrote("GDL.DAT record 5");
  platform::Notes().Wrote("RawDat2.dat");
  std::ostringstream captured, screen;
  auto* saved = std::cerr.rdbuf(captured.rdbuf());
  auto* saved_screen = std::cout.rdbuf(screen.rdbuf());
  app::RunSession(line);
  std::cerr.rdbuf(saved);
  std::cout.rdbuf(saved_screen);
  fs::remove_all(folder);
  EXPECT_NE(captured.str().find("gdl: wrote GDL.DAT record 5, RawDat2.dat\n"), std::string::npos)
      << captured.str();
}

}  // namespace
