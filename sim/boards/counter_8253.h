// An 8253-style counter/timer chip: three 16-bit down counters clocked at
// 1 MHz at ports Q to Q+2, the control register at Q+3. A counter's value is
// worked out from the time since it was loaded; only its next rising output
// edge is ever scheduled, and periodic edges follow from the previous due
// time so a long run does not drift.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/boards/pulse_line.h"
#include "sim/bus_device.h"
#include "sim/machine.h"

namespace sim {

class Counter8253 : public BusDevice {
 public:
  static constexpr Nanoseconds kClockPeriod = kMicrosecond;
  static constexpr int kCounters = 3;

  explicit Counter8253(Machine& machine) : machine_(machine) {}
  ~Counter8253() override;
  Counter8253(const Counter8253&) = delete;
  Counter8253& operator=(const Counter8253&) = delete;

  std::uint8_t Read(std::uint16_t offset) override;
  void Write(std::uint16_t offset, std::uint8_t value) override;

  // The counter's OUT pin; it pulses on each rising edge.
  PulseLine& Output(int counter) { return counters_[counter].output; }
  int Mode(int counter) const { return counters_[counter].mode; }
  // The count the counter was loaded with (0 stands for 65536).
  std::uint16_t Reload(int counter) const { return counters_[counter].reload; }
  std::uint16_t CurrentCount(int counter) const;

 private:
  struct Counter {
    int mode = 0;
    int access = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool counting = false;
    std::uint16_t reload = 0;
    Nanoseconds loaded_at = 0;
    bool high_byte_next = false;
    std::uint8_t low_byte = 0;
    std::optional<std::uint16_t> latched;
    bool read_high_next = false;
    std::optional<std::uint16_t> pending_reload;  // modes 2 and 3 take it at the period's end
    EventQueue::EventId edge_event = 0;
    PulseLine output;
  };

  void WriteControl(std::uint8_t value);
  void LoadCount(int index, std::uint16_t count);
  void ScheduleEdge(int index, Nanoseconds due);
  void OnEdge(int index, Nanoseconds due);
  static Nanoseconds Period(const Counter& counter);

  Machine& machine_;
  std::array<Counter, kCounters> counters_{};
};

}  // namespace sim
