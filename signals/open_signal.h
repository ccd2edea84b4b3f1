// Opens the real source `--signal` names, before the program starts: a device
// that cannot be opened, or that sends nothing in its first kFirstReading,
// stops the start-up with a message instead of a half-started program; so
// does a leave request (Ctrl+C, SIGTERM, SIGHUP) while it waits.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <variant>

#include "signals/device_plugin.h"
#include "signals/real_signal.h"
#include "signals/source_choice.h"

namespace signals {

inline constexpr std::chrono::seconds kFirstReading{3};

// The tube gives a null pointer: the board keeps the simulated instrument.
// A real source's device code comes from its plugin.
std::variant<std::unique_ptr<RealSignal>, std::string> OpenSignal(const SourceChoice& choice);
// The same with the device code given.
std::variant<std::unique_ptr<RealSignal>, std::string> OpenSignal(const SourceChoice& choice,
                                                                  DeviceOpener open);

}  // namespace signals
