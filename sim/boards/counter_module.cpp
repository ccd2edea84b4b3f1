#include "sim/boards/counter_module.h"

namespace sim {

namespace {
constexpr Nanoseconds kOscillatorTick = 250;  // 4 MHz

Nanoseconds SourceTick(std::uint16_t mode) {
  const int source = (mode >> 8) & 0x0F;
  if (source < 0x0B) return 0;  // counts another counter's or a gate's pulses: not wired here
  Nanoseconds tick = kOscillatorTick;
  for (int step = 0x0B; step < source; ++step) tick *= 16;
  return tick;
}
}  // namespace

CounterModule::~CounterModule() {
  for (auto& counter : counters_) machine_.Events().Cancel(counter.event);
}

Nanoseconds CounterModule::TickPeriod(int index) const {
  const Counter& counter = counters_[index];
  const std::uint16_t value = counter.from_hold ? counter.hold : counter.count;
  return SourceTick(counter.mode) * (value == 0 ? 65536 : value);
}

std::uint16_t CounterModule::ReadRegister(int reg) {
  if (reg == 0) {
    std::uint16_t status = 0;
    for (int index = 0; index < kCounters; ++index) {
      if (counters_[index].toggle) status |= static_cast<std::uint16_t>(2u << index);
    }
    return status;
  }
  if (reg != 2) return 0xFFFF;
  if (pointer_counter_ < 0) return master_mode_;
  const Counter& counter = counters_[pointer_counter_];
  return pointer_element_ == 0 ? counter.mode : pointer_element_ == 1 ? counter.load : counter.hold;
}

void CounterModule::WriteRegister(int reg, std::uint16_t value) {
  if (reg == 0) {
    Command(static_cast<std::uint8_t>(value & 0xFF));
    return;
  }
  if (reg != 2) return;
  if (pointer_counter_ < 0) {
    master_mode_ = value;
    return;
  }
  Counter& counter = counters_[pointer_counter_];
  if (pointer_element_ == 0) counter.mode = value;
  if (pointer_element_ == 1) counter.load = value;
  if (pointer_element_ == 2) counter.hold = value;
  if (++pointer_element_ == 3) {
    pointer_element_ = 0;
    pointer_counter_ = (pointer_counter_ + 1) % kCounters;
  }
}

void CounterModule::Command(std::uint8_t command) {
  const int mask = command & 0x1F;
  const int group = command >> 5;
  if (command == 0xFF) {
    for (int index = 0; index < kCounters; ++index) {
      Disarm(index);
      counters_[index].mode = counters_[index].load = counters_[index].hold = 0;
      counters_[index].toggle = false;
    }
    master_mode_ = 0;
    return;
  }
  if (group == 0) {  // data pointer
    const int element = (command >> 3) & 3;
    const int counter = command & 7;
    if (counter == 7) {
      pointer_counter_ = -1;
    } else if (counter >= 1 && counter <= kCounters && element < 3) {
      pointer_counter_ = counter - 1;
      pointer_element_ = element;
    }
    return;
  }
  if (group == 7) {  // toggle outputs
    const int counter = command & 7;
    if (counter >= 1 && counter <= kCounters) counters_[counter - 1].toggle = (command & 0x08) != 0;
    return;
  }
  for (int index = 0; index < kCounters; ++index) {
    if ((mask & (1 << index)) == 0) continue;
    Counter& counter = counters_[index];
    switch (group) {
      case 1:  // arm
        Arm(index);
        break;
      case 2:  // load
        counter.count = counter.load;
        counter.from_hold = false;
        break;
      case 3:  // load and arm
        counter.count = counter.load;
        counter.from_hold = false;
        Arm(index);
        break;
      case 6:  // disarm
        Disarm(index);
        break;
      default:  // save commands copy the count to hold, which this model does not read back
        break;
    }
  }
}

void CounterModule::Disarm(int index) {
  Counter& counter = counters_[index];
  counter.armed = false;
  machine_.Events().Cancel(counter.event);
  counter.event = 0;
}

void CounterModule::Arm(int index) {
  Counter& counter = counters_[index];
  if (counter.armed) return;
  counter.armed = true;
  ScheduleTerminalCount(index, machine_.Now());
}

void CounterModule::ScheduleTerminalCount(int index, Nanoseconds from) {
  const Nanoseconds period = TickPeriod(index);
  if (period == 0) return;
  const Nanoseconds due = from + period;
  counters_[index].event = machine_.Events().Schedule(due, [this, index, due] {
    Counter& counter = counters_[index];
    counter.event = 0;
    if (counter.mode & 0x0002) counter.toggle = !counter.toggle;
    const bool repetitive = (counter.mode & 0x0020) != 0;
    const bool alternate = (counter.mode & 0x0040) != 0;
    if (alternate) counter.from_hold = !counter.from_hold;
    if (repetitive || alternate) {
      ScheduleTerminalCount(index, due);
    } else {
      counter.armed = false;
    }
    counter.output.Pulse();
  });
}

}  // namespace sim
