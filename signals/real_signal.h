// A real sensor's signal as the board converts it on channel 0. Each
// conversion takes the mean of the readings that came since the previous
// conversion, or holds the latest reading when none came; the converter
// rounds it and clips it to its 16-bit range. A device that has sent nothing
// for kSilence, or that is gone, makes its conversions fail, so the driver
// reports the board's conversion error; the status line says what happened.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "signals/reading_mailbox.h"
#include "sim/boards/analog_source.h"

namespace signals {

// What reads the device on its own thread and posts to the mailbox; it stops
// reading when destroyed.
class DeviceReader {
 public:
  virtual ~DeviceReader() = default;
};

class RealSignal : public sim::AnalogSource {
 public:
  static constexpr ReadingMailbox::Clock::duration kSilence = std::chrono::seconds(2);

  // `name` is the source as the operator gave it, for the status line.
  explicit RealSignal(std::string name, ReadingMailbox::Clock::duration silence = kSilence)
      : name_(std::move(name)), silence_(silence) {}
  ~RealSignal() override { reader_.reset(); }  // no thread posts once the mailbox goes

  ReadingMailbox& Mailbox() { return mailbox_; }
  void Attach(std::unique_ptr<DeviceReader> reader) { reader_ = std::move(reader); }
  const std::string& Name() const { return name_; }

  std::optional<std::int16_t> Sample(int channel, sim::Nanoseconds time) override;

 private:
  enum class State { Sending, Silent, Gone };
  void Report(State state, const ReadingMailbox::Taken& taken);

  std::string name_;
  ReadingMailbox::Clock::duration silence_;
  ReadingMailbox mailbox_;
  std::unique_ptr<DeviceReader> reader_;
  std::optional<ReadingMailbox::Reading> latest_;
  State state_ = State::Sending;
  long bad_lines_ = 0;
};

}  // namespace signals
