// gdl-analyze FILE [--delay N] [--filter K] [--temperature C] [--json | --csv]:
// the scaling lines and the printed phi table that the program gives for a
// run of a raw-data file; the whole analysis as JSON, or the run as CSV.
// The run's record beside the file says what it was measured with.
// gdl-analyze A B [C ...] --compare [--json]: replicate runs side by side.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "analysis/screen_line.h"
#include "analysis/temperature_correction.h"
#include "app/analyze/analysis_json.h"
#include "app/analyze/analyze_run.h"
#include "app/analyze/replicates.h"
#include "app/analyze/run_csv.h"
#include "app/analyze/run_inputs.h"
#include "app/analyze/stdout_services.h"
#include "app/bounded_read.h"
#include "app/command_manners.h"
#include "platform/files.h"
#include "platform/service_error.h"
#include "platform/services.h"
#include "platform/video/cp437.h"
#include "reports/raw_data_reader.h"
#include "reports/run_quality_of.h"
#include "reports/run_record.h"

namespace {

constexpr int ExitResult = 0;
// Stands for a file that was read properly but whose run the analysis refuses, so that a script
// can tell it from ExitBadInput.
constexpr int ExitNoResult = 1;
constexpr int ExitBadInput = 2;
constexpr int ExitOutputFailed = 3;
constexpr app::ExitStatus kExitStatuses[] = {
    {ExitResult, "the phi table was printed"},
    {ExitNoResult, "the run gives no result (the program refuses it too)"},
    {ExitBadInput, "the file cannot be read or is not a raw-data file, or a bad option"},
    {ExitOutputFailed, "standard output could not be written"},
};

// A raw-data file read and its run decoded; nothing, said on standard
// error, when it cannot be. A file larger than any raw-data file is not read.
struct RawFile {
  // The undecoded bytes are kept because FindRunInputs wants them along with the run.
  std::string bytes;
  gdl::RawRun run;
};
std::optional<RawFile> ReadRawFile(const std::string& file) {
  const app::BoundedRead read = app::ReadBounded(file, gdl::RawDataMostBytes);
  if (read.outcome == app::BoundedRead::Outcome::Unreadable) {
    std::cerr << "gdl-analyze: cannot read " << file << "\n";
    return std::nullopt;
  }
  if (read.outcome == app::BoundedRead::Outcome::TooLarge) {
    std::cerr << "gdl-analyze: " << file << " is not a raw-data file: it is larger than "
              << gdl::RawDataMostBytes << " bytes, the most a raw-data file can be\n";
    return std::nullopt;
  }
  try {
    return RawFile{read.bytes, gdl::ParseRawData(read.bytes)};
  } catch (const gdl::RawDataError& error) {
    std::cerr << "gdl-analyze: " << file << " is not a valid raw-data file: " << error.what()
              << "\n";
    return std::nullopt;
  }
}

// An empty delay_option means that the user gave none and leaves the choice to FindRunInputs.
// Notes and warnings go to standard error, so JSON or CSV on standard output stays readable by a
// program.
analyze::RunInputs Inputs(const std::string& file, const RawFile& raw,
                          std::optional<int> delay_option) {
  auto inputs = analyze::FindRunInputs(file, raw.bytes, raw.run, delay_option);
  for (const auto& note : inputs.notes) std::cerr << "gdl-analyze: note: " << note << "\n";
  for (const auto& warning : inputs.warnings)
    std::cerr << "gdl-analyze: warning: " << warning << "\n";
  return inputs;
}

int WriteOut(const std::string& text) {
  std::cout << text;
  // Output is buffered, so a full disk or a closed pipe may show only once it is flushed; testing
  // the stream earlier could miss it.
  std::cout.flush();
  if (std::cout) return ExitResult;
  std::cerr << "gdl-analyze: Cannot write to standard output\n";
  return ExitOutputFailed;
}

}  // namespace

static int CommandMain(int argc, char** argv) {
  CLI::App app{"Prints the scaling lines and the phi table of a run saved in a raw-data file."};
  std::vector<std::string> files;
  // This default is not passed on when --delay is absent; see the test of the option's count
  // below.
  int delay_factor = analyze::AssumedDelayFactor;
  int filter_passes = 0;
  double temperature = gdl::ReferenceWaterTemperature;
  app.add_option("FILE", files,
                 "raw-data file (RawDat1.dat, RawDat2.dat, RawDat3.dat, a rescue file), at most " +
                     std::to_string(gdl::RawDataMostBytes) + " bytes; several with --compare")
      ->required();
  auto* delay_option =
      app.add_option("--delay", delay_factor,
                     "sampling delay factor, in points (default: the run record's, else the one "
                     "that reproduces the sample's GDL.DAT record, else 10)")
          ->check(CLI::Range(0, 32767));
  auto* temperature_option =
      app.add_option("--temperature", temperature,
                     "water temperature in degrees Celsius: the JSON adds the analysis with the "
                     "class times corrected for it (default: the run record's, if any)")
          ->check(CLI::Range(gdl::LowestWaterTemperature, gdl::HighestWaterTemperature));
  app.add_option("--filter", filter_passes, "noise filter passes before the phi computation")
      ->check(CLI::Range(0, 32767))
      ->capture_default_str();
  bool json = false;
  bool csv = false;
  bool compare = false;
  auto* json_flag = app.add_flag("--json", json, "the whole analysis and its statistics as JSON");
  // The CSV is written from the run as read, before any analysis, so filter passes would have no
  // effect on it.
  auto* csv_flag =
      app.add_flag("--csv", csv, "the run as CSV: point, nominal time and elapsed time in s, count")
          ->excludes(json_flag)
          ->excludes("--filter");
  app.add_flag("--compare", compare,
               "replicate runs of one sample: the spread of their classes and whether they agree "
               "within 2 percentage points")
      ->excludes(csv_flag)
      ->excludes(temperature_option);
  app::AddCommandManners(app, "gdl-analyze", kExitStatuses);
  try {
    app.parse(argc, argv);
    // Thrown inside the try, so a wrong number of files ends the same way as an error found by the
    // parser.
    if (compare && files.size() < 2)
      throw CLI::ValidationError("--compare", "needs two raw-data files or more");
    if (!compare && files.size() > 1)
      throw CLI::ValidationError("FILE", "one raw-data file, or several with --compare");
  } catch (const CLI::ParseError& error) {
    // exit prints the help or the error and returns 0 for --help. Its other codes are folded into
    // ExitBadInput, so that they cannot be mistaken for this command's own statuses.
    return app.exit(error) == 0 ? ExitResult : ExitBadInput;
  }
  // The count tells a given option from the default: --delay 10 insists on 10, while no option
  // lets the run's record decide.
  const std::optional<int> delay =
      delay_option->count() > 0 ? std::optional<int>(delay_factor) : std::nullopt;

  // With --json or --compare the screen and the printer are kept out of the output.
  std::ostringstream text_output;
  // The routines still write their lines, but into a buffer that is never printed.
  std::ostream& text = json || compare ? text_output : std::cout;
  analyze::StdoutDisplay display(text);
  analyze::StdoutPrinter printer(text);
  platform::Files folder(std::filesystem::current_path());
  // Services holds pointers to the three locals above, so they must live as long as anything uses
  // them. Installing comes before the first analysis, which shows its lines through them.
  platform::Services services;
  services.display = &display;
  services.printer = &printer;
  services.files = &folder;
  platform::Install(services);

  if (compare) {
    std::vector<analyze::ReplicateRun> runs;
    for (const auto& file : files) {
      const auto raw = ReadRawFile(file);
      if (!raw) return ExitBadInput;
      // The result is not needed here, but the call is: AnalyzeRun takes only the filter passes,
      // and the delay is handed over nowhere else. It must stay ahead of the analysis.
      Inputs(file, *raw, delay);
      if (!analyze::AnalyzeRun(filter_passes)) {
        std::cerr << "gdl-analyze: " << file
                  << " gives no result: " << platform::Cp437ToUtf8(gdl::NoResultReason) << "\n";
        // One run without a result ends the whole comparison, with nothing on standard output.
        return ExitNoResult;
      }
      // The analysis lives in globals that the next file overwrites, so its values are collected
      // before the loop goes on.
      runs.push_back(analyze::CurrentReplicate(file));
    }
    return WriteOut(json ? analyze::CompareJson(runs).dump(2) + "\n" : analyze::CompareText(runs));
  }

  const std::string& file = files.front();
  const auto raw = ReadRawFile(file);
  if (!raw) return ExitBadInput;
  const auto inputs = Inputs(file, *raw, delay);

  // Returns before the analysis, so a run that would give no result can still be exported with
  // status 0.
  if (csv) {
    std::ostringstream table;
    analyze::WriteRunCsv(table, raw->run, inputs.delay_factor);
    return WriteOut(table.str());
  }

  // The option wins over the record. It stays empty when neither gives a temperature, and the JSON
  // then has no correction.
  std::optional<double> water_temperature;
  if (temperature_option->count() > 0) {
    water_temperature = temperature;
  } else if (inputs.record) {
    water_temperature = inputs.record->water_temperature_c;
  }
  try {
    const bool result = analyze::AnalyzeRun(filter_passes);
    if (json) {
      auto out = analyze::RunJson(file, raw->run, inputs, filter_passes);
      if (result) {
        // This comes first because it expects the table as AnalyzeRun has just printed it. The
        // correction comes last because it recomputes the shared values.
        analyze::AddAnalysis(out);
        analyze::AddQuarterPhi(out);
        analyze::AddQuality(out, gdl::RunQualityOf(raw->run, inputs.record));
        if (water_temperature) analyze::AddTemperatureCorrection(out, *water_temperature);
      } else {
        analyze::AddNoResult(out);
      }
      // The file name may hold bytes that are not UTF-8, on which dump would throw by default;
      // with replace they become replacement characters.
      std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << "\n";
    }
    std::cout.flush();
    // Without --json the screen lines went straight to standard output, so one test here covers
    // them as well. Throwing sends a failed write through the same handler as a ServiceError from
    // the analysis.
    if (!std::cout) throw platform::ServiceError("Cannot write to standard output");
    // A run without a result still gets its complete JSON object; only the status differs.
    return result ? ExitResult : ExitNoResult;
  } catch (const platform::ServiceError& error) {
    std::cerr << "gdl-analyze: " << error.what() << "\n";
    return ExitOutputFailed;
  }
}

int main(int argc, char** argv) {
  return app::RunGuarded("gdl-analyze", ExitBadInput, [&] { return CommandMain(argc, argv); });
}
