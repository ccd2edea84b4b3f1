/*
 * Gives a CLI11 command its version flag, exit-status footer and error prefix, and runs its body
 * behind handlers for standard exceptions. AddCommandManners only configures the CLI::App, so it
 * has to be called before the command parses its arguments.
 */
#include "app/command_manners.h"

#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "gdl_version.h"

namespace app {

std::string VersionText(const std::string& command) {
  std::string text = command + " " + GDL_VERSION;
  if (std::string(GDL_GIT_DESCRIBE).size() > 0) text += " (" + std::string(GDL_GIT_DESCRIBE) + ")";
  return text;
}

void AddCommandManners(CLI::App& cli, const std::string& command,
                       std::span<const ExitStatus> statuses) {
  cli.set_version_flag("--version", VersionText(command), "print the version and exit");
  std::ostringstream footer;
  footer << "\nExit status:\n";
  for (const ExitStatus& each : statuses) {
    // A one-digit status gets 4 blanks and a longer one 2, so "2" and "130" both fill 5 columns
    // and their meanings line up.
    footer << "  " << each.status << std::string(each.status < 10 ? 4 : 2, ' ') << each.meaning
           << "\n";
  }
  cli.footer(footer.str());
  // A command's errors start with its name, so a script's log says whose they are.
  cli.failure_message([command](const CLI::App* failed, const CLI::Error& error) {
    // The name is captured by copy, because this runs when the command reports an error, after
    // AddCommandManners has returned.
    return command + ": " + CLI::FailureMessage::simple(failed, error);
  });
}

int RunGuarded(const std::string& command, int failure_status, const std::function<int()>& body) {
  // The bad_alloc handler stands before the one for std::exception, its base class, which would
  // otherwise take the error first.
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::cerr << command << ": out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << command << ": " << error.what() << "\n";
  }
  return failure_status;
}

}  // namespace app
