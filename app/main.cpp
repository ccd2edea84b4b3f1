// Wires one implementation of each platform service to the program and runs it.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/command_manners.h"
#include "app/host_options.h"
#include "app/session.h"
#include "platform/program_exit.h"

// A status set by the parser, 0 after --help or 2 after a bad option, ends the command before a
// session starts.
static int CommandMain(int argc, char** argv) {
  // Input and output must both be a terminal; a pipe on either side makes headless the default
  // display.
  const bool on_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  const auto parsed = app::ParseCommandLine(argc, argv, on_terminal);
  if (parsed.exit_status) return *parsed.exit_status;
  return app::RunSession(parsed.line);
}

// Parsing runs inside the guard too, so an exception from it is reported like one from the
// session.
int main(int argc, char** argv) {
  return app::RunGuarded("gdl", platform::kExitServiceError,
                         [&] { return CommandMain(argc, argv); });
}
