// A real source's device code lives in a plugin of its own (gdl-serial.so,
// gdl-sigrok.so), so that only a session that reads such a device loads its
// library. Its table is one opener.
#pragma once

#include <memory>
#include <string>

#include "signals/reading_mailbox.h"
#include "signals/real_signal.h"
#include "signals/source_choice.h"

namespace signals {

// The reader, or nothing with `error` saying which step failed and why.
using DeviceOpener = std::unique_ptr<DeviceReader> (*)(const SourceChoice& choice,
                                                       ReadingMailbox& mailbox, std::string& error);

struct DevicePlugin {
  static constexpr int kVersion = 1;
  DeviceOpener open;
};

// The opener for the device kind of `choice` (a real source), or nothing
// with `error` the line to show.
DeviceOpener LoadDeviceOpener(const SourceChoice& choice, std::string& error);

}  // namespace signals
