// gdl-results DIR list | export --csv FILE|- | export --json FILE|- |
// check [--repair] | import [--db URL] [--instrument NAME] [--delay N] |
// replicates [--json]: the saved samples of a working folder, as a table, as
// CSV or JSON for other tools, the consistency of the result files, the
// samples into a database, and the agreement of a sample's replicate runs.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "app/command_manners.h"
#include "app/results/replicate_groups.h"
#include "app/results/saved_results_export.h"
#include "database/import_command.h"
#include "platform/export_destination.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/service_error.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"
#include "reports/result_files_repair.h"
#include "reports/result_files_state.h"
#include "reports/ring_runs.h"
#include "reports/sample_runs.h"
#include "reports/saved_results.h"

namespace {

constexpr int ExitAll = 0;
constexpr int ExitSomeSkipped = 1;  // also: check found the files disagreeing
constexpr int ExitNothingReadable = 2;
constexpr int ExitOutputFailed = 3;

constexpr app::ExitStatus kExitStatuses[] = {
    {ExitAll, "every record was exported, imported or found in agreement"},
    {ExitSomeSkipped, "some records were skipped, or check found the files disagreeing"},
    {ExitNothingReadable, "nothing readable, a bad option, or the folder in use by a program"},
    {ExitOutputFailed, "the output (or, for import, the database) failed and is as it was"},
};

// The damage found, then what an interrupted save left, on standard error.
void Report(const gdl::SavedResults& results) {
  for (const auto& problem : results.problems) std::cerr << "gdl-results: " << problem << "\n";
  for (const auto& warning : results.warnings)
    std::cerr << "gdl-results: warning: " << warning << "\n";
}

// "-" is standard output; a file is replaced whole, so a failed export
// leaves the earlier one as it was; a device or a FIFO is written in place.
// Writes what `make` hands on, piece by piece, to standard output ("-") or to a file.
void WriteOut(const std::string& destination,
              const std::function<void(const std::function<void(std::string_view)>&)>& make) {
  if (destination == "-") {
    make([](std::string_view piece) { std::cout << piece; });
    std::cout.flush();
    if (!std::cout) throw platform::ServiceError("Cannot write to standard output");
    return;
  }
  platform::ExportWriter writer(platform::MachineFileSystem(), destination);
  make([&writer](std::string_view piece) { writer.Write(piece); });
  writer.Commit();
}

void WriteOut(const std::string& destination, const std::string& bytes) {
  WriteOut(destination, [&bytes](const auto& out) { out(bytes); });
}

// An export must never replace the files it reads.
bool IsResultFile(const std::filesystem::path& folder, const std::string& destination) {
  std::error_code error;
  for (const auto name : {gdl::ResultIndexFile, gdl::ResultDataFile})
    if (std::filesystem::equivalent(folder / std::string(name), destination, error)) return true;
  return false;
}

// The count against the records, then every counted record decoded.
int Check(const std::filesystem::path& folder, bool repair) {
  platform::Files files(folder);
  if (repair) {
    const auto outcome = gdl::RepairResultFiles(files);
    for (const auto& line : outcome.said) std::cout << line << "\n";
    return outcome.agrees ? ExitAll : ExitSomeSkipped;
  }
  const auto state = gdl::InspectResultFiles(files);
  if (!state.problem.empty()) {
    std::cout << state.problem << "\n";
    return ExitSomeSkipped;
  }
  const auto results = gdl::ReadSavedResults(folder);
  for (const auto& problem : results.problems) std::cout << problem << "\n";
  if (!results.problems.empty()) return ExitSomeSkipped;
  std::cout << "GDL.NDX counts " << *state.count << " samples; GDL.NDX and GDL.DAT agree\n";
  if (const auto& save = state.interrupted) {
    std::cout << "an interrupted save of " << save->LabNumber << " left what lies beyond the count;"
              << " the next save writes over it";
    const auto ring = gdl::RawIndexNumber(files);
    if (ring != save->RingBefore)
      std::cout << ", and puts " << gdl::RawIndexFile << " back from "
                << (ring ? std::to_string(*ring) : "no ring number") << " to "
                << (save->RingBefore ? std::to_string(*save->RingBefore)
                                     : "the file before " + gdl::RawDataFileName(save->Slot));
    std::cout << "\n";
  }
  return ExitAll;
}

}  // namespace

static int CommandMain(int argc, char** argv) {
  CLI::App app{"The saved samples of a working folder: GDL.NDX and GDL.DAT."};
  app.require_subcommand(1);
  std::string folder;
  app.add_option("DIR", folder, "the working folder")->required();

  auto* list = app.add_subcommand("list", "a table of the saved samples");
  auto* exporter = app.add_subcommand("export", "every saved sample as CSV or JSON");
  std::string csv_file;
  std::string json_file;
  auto* csv =
      exporter->add_option("--csv", csv_file, "CSV (RFC 4180, UTF-8) to FILE, - for stdout");
  auto* json = exporter->add_option("--json", json_file, "JSON to FILE, - for standard output");
  csv->excludes(json);
  exporter->require_option(1);
  auto* check = app.add_subcommand("check", "whether GDL.NDX's count agrees with the records");
  bool repair = false;
  check->add_flag("--repair", repair,
                  "set the count from the records present, keeping a copy of GDL.NDX");
  auto* replicates = app.add_subcommand(
      "replicates", "records of the same lab number and sample: do their percentages agree");
  bool replicates_json = false;
  replicates->add_flag("--json", replicates_json, "as JSON");
  database::ImportCommand import_command;
  auto* importer = database::AddImportSubcommand(app, import_command);
  app::AddCommandManners(app, "gdl-results", kExitStatuses);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? ExitAll : ExitNothingReadable;
  }

  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::cerr << "gdl-results: " << folder << " is not a folder\n";
    return ExitNothingReadable;
  }
  for (const auto* destination : {&csv_file, &json_file}) {
    if (!destination->empty() && IsResultFile(folder, *destination)) {
      std::cerr << "gdl-results: " << *destination << " is a result file of " << folder
                << "; export elsewhere\n";
      return ExitNothingReadable;
    }
  }
  // A repair changes the files and an import must not read a save half-way:
  // neither runs while the program holds the folder. The others read only
  // what the count has committed.
  std::optional<platform::FolderLock> lock;
  if (importer->parsed() || (check->parsed() && repair)) {
    std::string refusal;
    lock.emplace(folder,
                 importer->parsed() ? platform::FolderLock::Mode::Shared
                                    : platform::FolderLock::Mode::Exclusive,
                 refusal);
    if (!refusal.empty()) {
      std::cerr << "gdl-results: " << refusal << "\n";
      return ExitNothingReadable;
    }
  }
  if (importer->parsed()) {
    import_command.folder = folder;
    return database::RunImportCommand(import_command, std::cout, std::cerr);
  }
  try {
    if (check->parsed()) return Check(folder, repair);

    // A folder where nothing is saved yet has neither result file: that is no fault.
    const bool nothing_saved =
        !std::filesystem::exists(std::filesystem::path(folder) / gdl::ResultIndexFile) &&
        !std::filesystem::exists(std::filesystem::path(folder) / gdl::ResultDataFile);
    auto results =
        nothing_saved ? gdl::SavedResults{{}, {}, {}, true} : gdl::ReadSavedResults(folder);
    results::SampleRuns runs;
    if (exporter->parsed() && results.readable) {
      // A damaged ring file costs its sample the run's figures, not the export.
      std::vector<std::string> ring_problems;
      const auto ring = gdl::ReadRingRuns(folder, ring_problems);
      for (const auto& problem : ring_problems)
        results.warnings.push_back(problem + "; its sample's run figures are left empty");
      runs = gdl::SampleRuns(results, ring);
    }
    Report(results);
    if (!results.readable) return ExitNothingReadable;
    if (results.samples.empty() && results.problems.empty()) {
      const std::string note = "no samples saved in " + folder + " yet\n";
      if (list->parsed())
        std::cout << note;
      else
        std::cerr << "gdl-results: " << note;
    }
    if (list->parsed() && results.samples.empty())
      return results.problems.empty() ? ExitAll : ExitSomeSkipped;
    if (list->parsed()) WriteOut("-", results::SamplesTable(results));
    if (replicates->parsed())
      WriteOut("-", replicates_json ? results::ReplicatesJson(folder, results)
                                    : results::ReplicatesTable(results));
    if (csv->count() > 0) WriteOut(csv_file, results::SamplesCsv(results, runs));
    if (json->count() > 0)
      WriteOut(json_file,
               [&](const auto& out) { results::SamplesJson(folder, results, runs, out); });
    return results.problems.empty() ? ExitAll : ExitSomeSkipped;
  } catch (const platform::ServiceError& failure) {
    std::cerr << "gdl-results: " << failure.what() << "\n";
    return ExitOutputFailed;
  }
}

int main(int argc, char** argv) {
  return app::RunGuarded("gdl-results", ExitNothingReadable,
                         [&] { return CommandMain(argc, argv); });
}
