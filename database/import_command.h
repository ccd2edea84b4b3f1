// gdl-results DIR import [--db URL] [--instrument NAME] [--delay N]: the folder's results
// into the result database, with what was added and what was wrong.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "database/run_statistics.h"

namespace database {

struct ImportCommand {
  std::filesystem::path folder;
  std::string url;         // empty: sqlite:DIR/results.sqlite
  std::string instrument;  // empty: this computer's host name
  int delay_factor = DefaultDelayFactor;
};

inline constexpr int ImportDone = 0;        // every record is in the database
inline constexpr int ImportIncomplete = 1;  // some records damaged or in conflict, the rest in
inline constexpr int ImportUnreadable =
    2;  // nothing readable, a bad option, or a backend not installed
inline constexpr int ImportDatabaseFailed = 3;  // the database failed: it is as it was

// The "import" subcommand and its options, filling `command` (all but the folder).
CLI::App* AddImportSubcommand(CLI::App& app, ImportCommand& command);

// Problems go to `errors` one line each, the summary to `out`; the exit status.
int RunImportCommand(const ImportCommand& command, std::ostream& out, std::ostream& errors);

}  // namespace database
