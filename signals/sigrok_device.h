// An analog channel of an instrument libsigrok drives (USB oscilloscopes,
// data-acquisition devices, multimeters). Its values are taken as volts. The
// acquisition runs continuously on its own thread from start-up to the end.
#pragma once

#include <memory>
#include <string>

#include "signals/real_signal.h"
#include "signals/source_choice.h"

namespace signals {

// The reader, or nothing with `error` saying which step failed and why.
// `choice` holds a SigrokChoice.
std::unique_ptr<DeviceReader> OpenSigrokDevice(const SourceChoice& choice, ReadingMailbox& mailbox,
                                               std::string& error);

}  // namespace signals
