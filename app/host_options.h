// The host's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/frontends/frontend_options.h"
#include "platform/host/civil_time.h"
#include "platform/host/realtime.h"
#include "signals/source_choice.h"
#include "sim/machine.h"

namespace app {

enum class DisplayKind { Terminal, Window, Headless };

struct CommandLine {
  DisplayKind display = DisplayKind::Headless;
  sim::ClockPolicy clock = sim::ClockPolicy::Fast;
  platform::RealtimeChoice realtime = platform::RealtimeChoice::Auto;
  std::filesystem::path folder = ".";
  std::optional<std::filesystem::path> printer;
  std::optional<platform::CivilTime> start;
  std::optional<std::filesystem::path> keys;
  std::optional<std::filesystem::path> scenario;
  std::optional<std::filesystem::path> pacing_log;
  signals::SourceChoice signal;                 // channel 0's signal: the tube or a real device
  std::optional<std::filesystem::path> record;  // where channel 0 is recorded for replay
  std::optional<double> water_temperature;      // degrees Celsius, kept in each run's record
  platform::TerminalGraphics terminal_graphics = platform::TerminalGraphics::Auto;
  platform::WindowOptions window;
};

// Parses the arguments; on --help or an error it prints and gives the exit status.
struct ParseResult {
  CommandLine line;
  std::optional<int> exit_status;
};
ParseResult ParseCommandLine(int argc, char** argv, bool on_terminal);

}  // namespace app
