// Analog-input modules 00-05 and 10-13 behind a host interface.
//   register 0 write: control word, high byte the channel, low byte bits 0-1
//     start code (1 at once, 2 on each pacing pulse, 0 stop), bits 3-5 gain
//     code, bit 6 interrupt enable
//   register 0 read: status word, bit 7 conversion done, bit 15 error
//   register 2 read: the result, which clears done
// A pulse that finds the last result unread counts as an overrun (bit 15).
#pragma once

#include <cstdint>

#include "sim/boards/analog_source.h"
#include "sim/boards/fault_schedule.h"
#include "sim/boards/module.h"
#include "sim/machine.h"

namespace sim {

class AnalogModule : public Module {
 public:
  AnalogModule(Machine& machine, AnalogSource& source, FaultSchedule& faults,
               std::uint8_t channel_mask, int largest_gain_code);
  ~AnalogModule() override;

  std::uint16_t ReadRegister(int reg) override;
  void WriteRegister(int reg, std::uint16_t value) override;
  void OnPacingPulse();

 private:
  static constexpr Nanoseconds kConversionTime = 20 * kMicrosecond;
  static constexpr std::uint16_t kDone = 0x0080;
  static constexpr std::uint16_t kError = 0x8000;

  int StartCode() const { return control_ & 0x03; }
  void StartConversion();

  Machine& machine_;
  AnalogSource& source_;
  FaultSchedule& faults_;
  std::uint8_t channel_mask_;
  int largest_gain_code_;
  std::uint8_t control_ = 0;
  std::uint8_t channel_ = 0;
  std::uint16_t status_ = 0;
  std::uint16_t result_ = 0;
  bool broken_ = false;
  EventQueue::EventId conversion_ = 0;
};

}  // namespace sim
