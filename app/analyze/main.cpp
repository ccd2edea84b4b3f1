// gdl-analyze FILE [--delay N] [--filter K] [--json | --csv]: the scaling
// lines and the printed phi table that the program gives for a run of a
// raw-data file; the whole analysis as JSON, or the run as CSV.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/analyze/analysis_json.h"
#include "app/analyze/analyze_run.h"
#include "app/analyze/run_csv.h"
#include "app/analyze/stdout_services.h"
#include "app/bounded_read.h"
#include "app/command_manners.h"
#include "platform/files.h"
#include "platform/service_error.h"
#include "platform/services.h"
#include "reports/raw_data_reader.h"

namespace {

constexpr int ExitResult = 0;
constexpr int ExitNoResult = 1;
constexpr int ExitBadInput = 2;
constexpr int ExitOutputFailed = 3;
constexpr app::ExitStatus kExitStatuses[] = {
    {ExitResult, "the phi table was printed"},
    {ExitNoResult, "the run gives no result (the program refuses it too)"},
    {ExitBadInput, "the file cannot be read or is not a raw-data file, or a bad option"},
    {ExitOutputFailed, "standard output could not be written"},
};

}  // namespace

static int CommandMain(int argc, char** argv) {
  CLI::App app{"Prints the scaling lines and the phi table of a run saved in a raw-data file."};
  std::string file;
  int delay_factor = 10;
  int filter_passes = 0;
  app.add_option("FILE", file,
                 "raw-data file (RawDat1.dat, RawDat2.dat, RawDat3.dat, a rescue file), at most " +
                     std::to_string(gdl::RawDataMostBytes) + " bytes")
      ->required();
  app.add_option("--delay", delay_factor, "sampling delay factor, in points of 0.05 s")
      ->check(CLI::Range(0, 32767))
      ->capture_default_str();
  app.add_option("--filter", filter_passes, "noise filter passes before the phi computation")
      ->check(CLI::Range(0, 32767))
      ->capture_default_str();
  bool json = false;
  bool csv = false;
  auto* json_flag = app.add_flag("--json", json, "the whole analysis and its statistics as JSON");
  app.add_flag("--csv", csv, "the run as CSV: point, time in s, count")
      ->excludes(json_flag)
      ->excludes("--filter");
  app::AddCommandManners(app, "gdl-analyze", kExitStatuses);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? ExitResult : ExitBadInput;
  }

  const app::BoundedRead read = app::ReadBounded(file, gdl::RawDataMostBytes);
  if (read.outcome == app::BoundedRead::Outcome::Unreadable) {
    std::cerr << "gdl-analyze: cannot read " << file << "\n";
    return ExitBadInput;
  }
  if (read.outcome == app::BoundedRead::Outcome::TooLarge) {
    std::cerr << "gdl-analyze: " << file << " is not a raw-data file: it is larger than "
              << gdl::RawDataMostBytes << " bytes, the most a raw-data file can be\n";
    return ExitBadInput;
  }
  gdl::RawRun run;
  try {
    run = gdl::ParseRawData(read.bytes);
  } catch (const gdl::RawDataError& error) {
    std::cerr << "gdl-analyze: " << file << " is not a valid raw-data file: " << error.what()
              << "\n";
    return ExitBadInput;
  }

  if (csv) {
    analyze::WriteRunCsv(std::cout, run, delay_factor);
    std::cout.flush();
    if (std::cout) return ExitResult;
    std::cerr << "gdl-analyze: Cannot write to standard output\n";
    return ExitOutputFailed;
  }

  // With --json the screen and the printer are kept out of the output.
  std::ostringstream text_output;
  std::ostream& text = json ? text_output : std::cout;
  analyze::StdoutDisplay display(text);
  analyze::StdoutPrinter printer(text);
  platform::Files folder(std::filesystem::current_path());
  platform::Services services;
  services.display = &display;
  services.printer = &printer;
  services.files = &folder;
  platform::Install(services);

  try {
    analyze::LoadRun(run, delay_factor);
    const bool result = analyze::AnalyzeRun(filter_passes);
    if (json) {
      auto out = analyze::RunJson(file, run, delay_factor, filter_passes);
      result ? analyze::AddAnalysis(out) : analyze::AddNoResult(out);
      std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << "\n";
    }
    std::cout.flush();
    if (!std::cout) throw platform::ServiceError("Cannot write to standard output");
    return result ? ExitResult : ExitNoResult;
  } catch (const platform::ServiceError& error) {
    std::cerr << "gdl-analyze: " << error.what() << "\n";
    return ExitOutputFailed;
  }
}

int main(int argc, char** argv) {
  return app::RunGuarded("gdl-analyze", ExitBadInput, [&] { return CommandMain(argc, argv); });
}
