// One run of the program on the simulated PC, with the chosen frontend.
#pragma once

#include "app/host_options.h"

namespace app {

// Runs the program to its end; returns the process's exit status.
int RunSession(const CommandLine& line);

}  // namespace app
