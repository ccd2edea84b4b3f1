// The five-counter module (type 70) behind a host interface, after the
// counter controllers of its kind: register 0 takes commands (the low byte;
// the high byte is 255 on an 8-bit bus) and reads the output status,
// register 2 reads and writes the element the data pointer selects.
//   01-05  point at counter n's mode register; 09-0D its load, 11-15 its hold
//          register (the pointer steps mode, load, hold, next counter)
//   17     point at the master mode register
//   20+m arm, 40+m load, 60+m load and arm, C0+m disarm (m a counter mask)
//   E0+n clear and E8+n set counter n's toggle output; FF master reset
// An armed counter counts its load value of source ticks to terminal count,
// pulses its output and, in repetitive mode (mode bit 5), starts again from
// the load register, or alternately from the hold register (mode bit 6).
// Mode bits 8-11 choose the source: B-F are F1-F5, the 4 MHz oscillator
// divided by 1, 16, 256, 4096 and 65536.
#pragma once

#include <array>
#include <cstdint>

#include "sim/boards/module.h"
#include "sim/boards/pulse_line.h"
#include "sim/machine.h"

namespace sim {

class CounterModule : public Module {
 public:
  static constexpr int kCounters = 5;

  explicit CounterModule(Machine& machine) : machine_(machine) {}
  ~CounterModule() override;

  std::uint16_t ReadRegister(int reg) override;
  void WriteRegister(int reg, std::uint16_t value) override;

  PulseLine& Output(int counter) { return counters_[counter].output; }
  bool Armed(int counter) const { return counters_[counter].armed; }
  std::uint16_t ModeRegister(int counter) const { return counters_[counter].mode; }
  std::uint16_t LoadRegister(int counter) const { return counters_[counter].load; }
  // Time between terminal counts of the counter as loaded now; 0 when it never counts.
  Nanoseconds TickPeriod(int counter) const;

 private:
  struct Counter {
    std::uint16_t mode = 0;
    std::uint16_t load = 0;
    std::uint16_t hold = 0;
    bool armed = false;
    bool toggle = false;
    bool from_hold = false;  // the next cycle counts the hold value
    std::uint16_t count = 0;
    EventQueue::EventId event = 0;
    PulseLine output;
  };

  void Command(std::uint8_t command);
  void Disarm(int index);
  void Arm(int index);
  void ScheduleTerminalCount(int index, Nanoseconds from);

  Machine& machine_;
  std::array<Counter, kCounters> counters_{};
  std::uint16_t master_mode_ = 0;
  int pointer_counter_ = 0;  // 0-4, or -1 for the master mode register
  int pointer_element_ = 0;  // 0 mode, 1 load, 2 hold
};

}  // namespace sim
