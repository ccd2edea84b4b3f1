// The analog section of the register-driven boards, four ports from P:
//   P    write control: bits 0-1 start code (1 at once, 2 on each pacing
//        pulse, 0 stop), bits 3-4 gain code, bit 6 interrupt enable;
//        read bit 7 conversion done
//   P+1  write channel; read status: bit 7 conversion error or overrun
//        (the board's overrun bit may differ, type 95 uses bit 4)
//   P+2  result low byte; P+3 result high byte, which also clears done
// A paced section converts on every pulse while its start code is 2; a pulse
// that finds the last result unread sets the overrun bit. The bus reaches
// these ports straight, as nearly every access of the driver is one of them.
#pragma once

#include <cstdint>

#include "sim/boards/analog_source.h"
#include "sim/boards/fault_schedule.h"
#include "sim/boards/pulse_line.h"
#include "sim/bus_device.h"
#include "sim/machine.h"

namespace sim {

class AnalogSection final : public BusDevice {
 public:
  struct Setup {
    std::uint8_t channel_mask = 0x07;
    std::uint8_t error_bit = 0x80;
    std::uint8_t overrun_bit = 0x80;
  };
  static constexpr Nanoseconds kConversionTime = 15 * kMicrosecond;

  AnalogSection(Machine& machine, AnalogSource& source, FaultSchedule& faults, Setup setup);
  ~AnalogSection() override;
  AnalogSection(const AnalogSection&) = delete;
  AnalogSection& operator=(const AnalogSection&) = delete;

  // Inline: the driver polls the done bit and takes every result here. The
  // done bit is tested first, as a polling driver reads it most.
  std::uint8_t Read(std::uint16_t offset) override {
    if (offset == 0) [[likely]] {
      return done_ ? kDone : 0;
    }
    switch (offset) {
      case 1:
        return status_;
      case 2:
        return static_cast<std::uint8_t>(result_ & 0xFF);
      case 3:
        done_ = false;
        interrupt_pending_ = false;  // the result is taken
        return static_cast<std::uint8_t>(result_ >> 8);
      default:
        return 0xFF;
    }
  }
  // Reading takes a result at most; a write starts a conversion at most,
  // which is done a conversion time later. Neither raises a request.
  bool ReadsAreQuiet() const override { return true; }
  bool WritesAreQuiet() const override { return true; }
  // Inline: a service routine names the next channel and starts the section
  // again at every result.
  void Write(std::uint16_t offset, std::uint8_t value) override {
    if (offset == 1) {
      channel_ = value;
      return;
    }
    if (offset != 0) return;
    interrupt_pending_ = false;
    WriteControl(value);
  }

  // Trigger input, wired to a counter's output or to the external pacer.
  // Inline: the pacer's every pulse comes here.
  void OnPacingPulse() {
    if (StartCode() != 2 || conversion_ != 0) return;
    if (done_) status_ |= setup_.overrun_bit;
    StartConversion();
  }
  // Pulses when a conversion is done with the interrupt enabled.
  PulseLine& InterruptRequest() { return interrupt_request_; }
  // The board's record of that request, from the pulse until the result is
  // taken, the control register written or the board acknowledges it.
  bool InterruptPending() const { return interrupt_pending_; }
  void AcknowledgeInterrupt() { interrupt_pending_ = false; }

 private:
  static constexpr std::uint8_t kDone = 0x80;
  static constexpr std::uint8_t kInterruptEnable = 0x40;

  int StartCode() const { return control_ & 0x03; }
  void WriteControl(std::uint8_t value);
  void StartConversion();
  void FinishConversion(std::int16_t value);

  Machine& machine_;
  AnalogSource& source_;
  FaultSchedule& faults_;
  Setup setup_;
  std::uint8_t control_ = 0;
  std::uint8_t channel_ = 0;
  std::uint8_t status_ = 0;
  bool done_ = false;
  bool broken_ = false;  // a conversion never became ready
  bool interrupt_pending_ = false;
  std::uint16_t result_ = 0;
  EventQueue::EventId conversion_ = 0;
  PulseLine interrupt_request_;
};

}  // namespace sim
