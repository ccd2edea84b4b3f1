#include "database/import_command.h"

#include <unistd.h>

#include <climits>
#include <ostream>

#include "database/database.h"
#include "database/results_import.h"

namespace database {
namespace {

constexpr std::string_view Program = "gdl-results: ";
constexpr std::string_view DefaultDatabaseFile = "results.sqlite";

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string Plural(int count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

}  // namespace

CLI::App* AddImportSubcommand(CLI::App& app, ImportCommand& command) {
  auto* import = app.add_subcommand(
      "import", "the saved samples and the ring's raw runs into a SQLite or PostgreSQL database");
  import->add_option("--db", command.url,
                     "sqlite:PATH (default sqlite:DIR/results.sqlite), or a PostgreSQL "
                     "connection string: postgresql://... or \"host=... dbname=...\"");
  import->add_option("--instrument", command.instrument,
                     "the instrument's name in the database (default: the host name)");
  import
      ->add_option("--delay", command.delay_factor,
                   "the sampling delay factor of the ring's runs without a run record, for their "
                   "statistics")
      ->check(CLI::Range(0, 32767))
      ->capture_default_str();
  return import;
}

int RunImportCommand(const ImportCommand& command, std::ostream& out, std::ostream& errors) {
  const std::string instrument = command.instrument.empty() ? HostName() : command.instrument;
  if (instrument.empty()) {
    errors << Program << "no host name to name the instrument by; give --instrument NAME\n";
    return ImportUnreadable;
  }
  const std::string url = command.url.empty()
                              ? "sqlite:" + (command.folder / DefaultDatabaseFile).string()
                              : command.url;
  if (const auto missing = BackendMissing(url)) {
    errors << Program << *missing << "\n";
    return ImportUnreadable;
  }
  // The folder is read first: nothing readable opens, or creates, no database.
  const FolderContents contents = ReadFolder(command.folder);
  if (!contents.saved.readable) {
    for (const auto& problem : contents.saved.problems) errors << Program << problem << "\n";
    errors << Program << "nothing readable in " << command.folder.string()
           << "; nothing imported\n";
    return ImportUnreadable;
  }
  ImportReport report;
  try {
    const auto database = Open(url);
    report = ImportResults(*database, {instrument, command.folder, command.delay_factor}, contents);
  } catch (const DatabaseError& error) {
    errors << Program << error.what() << "; nothing imported\n";
    return ImportDatabaseFailed;
  }
  for (const auto& warning : report.warnings) errors << Program << "warning: " << warning << "\n";
  for (const auto& problem : report.problems) errors << Program << problem << "\n";
  out << "Imported " << Plural(report.samples_added, "sample") << " and "
      << Plural(report.raw_runs_added, "raw run") << " from " << command.folder.string()
      << " as instrument " << instrument
      << "; already there: " << Plural(report.samples_present, "sample") << " and "
      << Plural(report.raw_runs_present, "raw run") << "\n";
  return report.problems.empty() ? ImportDone : ImportIncomplete;
}

}  // namespace database
