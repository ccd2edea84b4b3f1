// What app/ wires to channel 0 before the program starts: the real source
// `--signal` names (none for the tube) and the recorder of `--record`.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "signals/real_signal.h"
#include "signals/signal_recorder.h"
#include "signals/source_choice.h"
#include "sim/boards/installed_hardware.h"

namespace signals {

struct SignalHookup {
  std::unique_ptr<RealSignal> signal;  // channel 0's source; nullptr: the tube
  std::unique_ptr<SignalRecorder> recorder;

  // Records every conversion of channel 0 of `hardware` and the moments of
  // `machine`'s clock; neither may outlive this.
  void Tap(sim::InstalledHardware& hardware, sim::Machine& machine);
};

// The hook-up, or the start-up's error message. `scenario_text` is the
// scenario the session runs, whose settings a recording keeps, `clock` the
// clock it runs on and `started` its start, YYYY-MM-DDTHH:MM:SS.
std::variant<SignalHookup, std::string> HookUp(const SourceChoice& choice,
                                               const std::optional<std::filesystem::path>& record,
                                               std::string_view scenario_text,
                                               sim::ClockPolicy clock, std::string_view started);

}  // namespace signals
