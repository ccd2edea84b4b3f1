// Where channel 0's signal comes from, as `--signal SOURCE` names it:
//   tube                                  the simulated tube and its scenario
//   serial:DEVICE[,BAUD][,counts]         one reading a line from a serial device
//   sigrok:DRIVER[:conn=ID][,channel=NAME][,samplerate=HZ]
//                                         an analog channel of a libsigrok instrument
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace signals {

struct SerialChoice {
  std::string device;
  int baud = 9600;
  bool counts = false;  // the readings are converter counts, not volts
};

struct SigrokChoice {
  std::string driver;
  std::string conn;     // empty: the driver's first instrument
  std::string channel;  // empty: the first analog channel
  std::optional<std::uint64_t> samplerate;
};

struct SourceChoice {
  std::variant<std::monostate, SerialChoice, SigrokChoice> source;  // monostate: the tube

  bool IsReal() const { return !std::holds_alternative<std::monostate>(source); }
  // The SOURCE text that gives this source again.
  std::string Text() const;
};

// The source, or a message that says what is wrong with the text.
std::variant<SourceChoice, std::string> ParseSourceChoice(std::string_view text);

}  // namespace signals
