// A sensor on a serial line: a USB serial adapter, a microcontroller with an
// ADC. libserialport opens and sets up the ports it knows (8 data bits, no
// parity, one stop bit, no flow control, at the given baud rate); a
// pseudo-terminal, which it does not list (socat's virtual ports, the tests'),
// is opened as the raw terminal it is. A thread reads the lines.
#pragma once

#include <memory>
#include <string>

#include "signals/real_signal.h"
#include "signals/source_choice.h"

namespace signals {

// The reader, or nothing with `error` naming the device and the system's reason.
// `choice` holds a SerialChoice.
std::unique_ptr<DeviceReader> OpenSerialDevice(const SourceChoice& choice, ReadingMailbox& mailbox,
                                               std::string& error);

}  // namespace signals
