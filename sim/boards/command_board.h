// The command-driven boards 80-82, twelve ports from B:
//   B    write command: 48 convert once, 16 start paced acquisition, 239 reset;
//        read status: bits 0-3 error code, bit 4 ready, bit 7 result available
//   B+1  interrupt level: the line, plus 128 to interrupt on each result
//   B+2  configuration: bit 0 channel range, bits 4-7 trigger source; a
//        write with bit 7 set arms acquisition on the external trigger
//   B+3  gain; B+4 first (or only) channel; B+5 last channel of a range
//   B+6  results, one 16-bit transfer from the board's buffer
//   B+8  the 8253-style counter chip of types 81 and 82
// Paced acquisition converts one channel per trigger into the buffer; the
// trigger is counter 0 where the configuration names the on-board counter
// and the board has one, else the external pacer. An error code stays until
// the board is reset, and a reset takes a few microseconds to become ready.
// A full buffer (1024 results) drops the new result and reports code 2.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "sim/boards/analog_source.h"
#include "sim/boards/counter_8253.h"
#include "sim/boards/fault_schedule.h"
#include "sim/bus_device.h"
#include "sim/machine.h"

namespace sim {

class CommandBoard : public BusDevice {
 public:
  static constexpr std::uint16_t kPorts = 12;
  static constexpr std::size_t kBufferWords = 1024;

  struct Setup {
    std::uint8_t channel_mask = 0x07;
    int largest_gain_code = 0;
    bool has_counter = false;
    std::uint8_t level_at_power_on = 0;  // the level jumpered before any driver ran
  };

  CommandBoard(Machine& machine, AnalogSource& source, FaultSchedule& faults, Setup setup);
  ~CommandBoard() override;

  std::uint8_t Read(std::uint16_t offset) override;
  void Write(std::uint16_t offset, std::uint8_t value) override;
  std::uint16_t ReadWord(std::uint16_t offset) override;

  void OnExternalTrigger();

 private:
  static constexpr std::uint8_t kReady = 0x10;
  static constexpr std::uint8_t kResultAvailable = 0x80;
  static constexpr Nanoseconds kConversionTime = 25 * kMicrosecond;
  static constexpr Nanoseconds kResetTime = 5 * kMicrosecond;
  // The code this model reports when its buffer overflows.
  static constexpr int kBufferOverflowCode = 2;
  // The code it reports when its input carries no valid signal.
  static constexpr int kConversionFailedCode = 1;

  void Reset();
  void OnTrigger(bool from_counter);
  void Convert();
  void SetErrorCode(int code);
  std::uint16_t PopResult();

  Machine& machine_;
  AnalogSource& source_;
  FaultSchedule& faults_;
  Setup setup_;
  std::unique_ptr<Counter8253> counter_;
  std::uint8_t level_;
  std::uint8_t config_ = 0;
  std::uint8_t gain_ = 0;
  std::uint8_t first_channel_ = 0;
  std::uint8_t last_channel_ = 0;
  std::uint8_t next_channel_ = 0;
  int error_code_ = 0;
  bool resetting_ = false;
  bool acquiring_ = false;
  bool broken_ = false;
  std::deque<std::uint16_t> buffer_;
  std::uint16_t last_result_ = 0;
  std::uint8_t high_byte_ = 0;
  EventQueue::EventId reset_event_ = 0;
  EventQueue::EventId conversion_ = 0;
};

}  // namespace sim
