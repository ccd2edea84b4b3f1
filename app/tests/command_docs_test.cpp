// What a command offers in --help is what its manual page and the README tell:
// every option, every exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the command through the shell, with 2>&1 folding standard error into the text, and collects
// what it prints until end of file.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

// A file that cannot be opened gives an empty string; the tests catch that with their assertions
// on the page and on the table's heading.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual page as text to search: groff's escaped minus signs as plain ones.
std::string ManualPage(const std::string& command) {
  return std::regex_replace(ReadText(GDL_SOURCE_DIR "/app/man/" + command + ".1"),
                            std::regex(R"(\\-)"), "-");
}

// The long options named in the options part of a --help text.
std::set<std::string> OptionsOf(const std::string& help) {
  std::set<std::string> names;
  const std::size_t from = help.find("Options:");
  if (from == std::string::npos) return names;
  // Without an "Exit status:" part, find gives npos and the length is still past the end, so
  // substr takes the rest of the text.
  const std::string options = help.substr(from, help.find("Exit status:") - from);
  static const std::regex option(R"(--[a-z][a-z0-9-]*)");
  for (auto it = std::sregex_iterator(options.begin(), options.end(), option);
       it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  // Each command has --help itself, so the pages and the README need not name it.
  names.erase("--help");
  return names;
}

std::vector<std::string> ExitStatusesOf(const std::string& help) {
  std::vector<std::string> statuses;
  const std::size_t from = help.find("Exit status:");
  if (from == std::string::npos) return statuses;
  std::istringstream lines(help.substr(from));
  // Exactly two spaces, a number, then text: "  2  bad file" gives "2", while a continuation line
  // indented deeper is passed over.
  static const std::regex status_line(R"(^  ([0-9]+) +\S.*)");
  std::smatch match;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, match, status_line)) statuses.push_back(match[1]);
  return statuses;
}

// Each entry of helps goes between the binary and --help: "" asks for the main help, ". list" for
// that of the subcommand.
struct Command {
  const char* name;
  const char* binary;
  std::vector<std::string> helps;  // the arguments of each --help it has
};

TEST(CommandDocs, TheManualPagesNameEveryOptionAndExitStatus) {
  const std::vector<Command> commands = {
      {"gdl", GDL_BINARY, {""}},
      {"gdl-analyze", GDL_ANALYZE, {""}},
#ifdef GDL_PRINT
      {"gdl-print", GDL_PRINT, {""}},
#endif
      {"gdl-results", GDL_RESULTS, {"", ". list", ". export", ". check", ". import"}},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    const std::string page = ManualPage(command.name);
    ASSERT_FALSE(page.empty());
    const std::size_t exit_at = page.find(".SH EXIT STATUS");
    ASSERT_NE(exit_at, std::string::npos);
    // The search for the next heading starts one character on, or it would find this one again; in
    // a page's last section it finds none and the rest is taken.
    const std::string exit_section = page.substr(exit_at, page.find(".SH", exit_at + 1) - exit_at);
    for (const std::string& arguments : command.helps) {
      const std::string help = Output(std::string(command.binary) + " " + arguments + " --help");
      for (const std::string& option : OptionsOf(help))
        EXPECT_NE(page.find(option), std::string::npos) << arguments << " --help offers " << option;
      // The status must fill its line after .TP, with or without .B, so "1" is not satisfied by an
      // entry for 12.
      for (const std::string& status : ExitStatusesOf(help))
        EXPECT_TRUE(std::regex_search(exit_section, std::regex("\\.TP\n(\\.B )?" + status + "\n")))
            << "exit status " << status;
    }
  }
}

TEST(CommandDocs, TheReadmesTableNamesEveryOptionOfTheProgram) {
  const std::string readme = ReadText(GDL_SOURCE_DIR "/README.md");
  const std::size_t table = readme.find("| option | meaning |");
  ASSERT_NE(table, std::string::npos);
  // The table ends at the first blank line. Each option must open a cell there, so a mention
  // within another option's meaning does not count.
  const std::string rows = readme.substr(table, readme.find("\n\n", table) - table);
  for (const std::string& option : OptionsOf(Output(std::string(GDL_BINARY) + " --help")))
    EXPECT_THAT(rows, ::testing::HasSubstr("| `" + option)) << option;
}

}  // namespace
