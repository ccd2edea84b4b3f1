// Records channel 0 as the board converted it, each count with its moment on
// the emulated clock, and with it the session's clock and inputs, as a
// scenario whose replay block plays it back, the same to the byte:
//   gdl --scenario FILE --clock fast
// Every conversion is written as it happens, and the file always ends with
// the block's "end", so whatever a crash leaves behind still replays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sim/emulated_time.h"
#include "sim/instrument/recorded_input.h"
#include "sim/machine.h"

namespace signals {

class SignalRecorder {
 public:
  // The recorder, or nothing with `error`. `settings` are scenario lines
  // the replay needs besides the signal (the other channels, the pacer);
  // `clock` the clock the session runs on, `started` its start
  // (YYYY-MM-DDTHH:MM:SS), which the dates in its files come from.
  static std::unique_ptr<SignalRecorder> Create(const std::filesystem::path& path,
                                                const std::string& source_name,
                                                std::string_view settings, sim::ClockPolicy clock,
                                                std::string_view started, std::string& error);
  ~SignalRecorder();
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  // One conversion; nothing for one that failed, recorded as "none".
  void Record(sim::Nanoseconds time, std::optional<std::int16_t> counts);
  // A moment the clock went to that the program did not decide.
  void RecordClock(sim::Nanoseconds moment);
  void RecordInput(const sim::RecordedInput& input);

 private:
  SignalRecorder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  bool Append(const std::string& lines);
  // Appends one line; a failure stops the recording, said once.
  void AppendLine(const std::string& line);

  int fd_;
  std::filesystem::path path_;
  off_t end_ = 0;  // where the closing "end" starts
  bool failed_ = false;
};

// A scenario's lines without its replay blocks: what a recording keeps of
// the scenario the live run had.
std::string WithoutReplay(std::string_view scenario_text);

}  // namespace signals
