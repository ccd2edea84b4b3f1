#include "sim/boards/counter_8253.h"

namespace sim {

namespace {
constexpr std::uint32_t CountOf(std::uint16_t reload) {
  return reload == 0 ? 65536u : reload;
}
}  // namespace

Counter8253::~Counter8253() {
  for (auto& counter : counters_) machine_.Events().Cancel(counter.edge_event);
}

Nanoseconds Counter8253::Period(const Counter& counter) {
  return static_cast<Nanoseconds>(CountOf(counter.reload)) * kClockPeriod;
}

std::uint16_t Counter8253::CurrentCount(int index) const {
  const Counter& counter = counters_[index];
  if (!counter.counting) return counter.reload;
  const std::uint32_t count = CountOf(counter.reload);
  const auto ticks =
      static_cast<std::uint64_t>((machine_.Now() - counter.loaded_at) / kClockPeriod);
  switch (counter.mode) {
    case 2:
      return static_cast<std::uint16_t>(count - ticks % count);
    case 3: {
      // Square wave: the count steps down by two through each half period.
      const std::uint32_t half = (count + 1) / 2;
      const std::uint32_t into_half = static_cast<std::uint32_t>(ticks % count) % half;
      return static_cast<std::uint16_t>((count & ~1u) - 2 * into_half);
    }
    case 1:
    case 5:
      return counter.reload;  // waits for a gate trigger the boards never give
    default:
      return static_cast<std::uint16_t>(count - ticks % 65536u);
  }
}

std::uint8_t Counter8253::Read(std::uint16_t offset) {
  if (offset >= kCounters) return 0xFF;  // the control register cannot be read
  Counter& counter = counters_[offset];
  const std::uint16_t value = counter.latched ? *counter.latched : CurrentCount(offset);
  std::uint8_t byte = 0;
  if (counter.access == 1) {
    byte = static_cast<std::uint8_t>(value & 0xFF);
    counter.latched.reset();
  } else if (counter.access == 2) {
    byte = static_cast<std::uint8_t>(value >> 8);
    counter.latched.reset();
  } else if (!counter.read_high_next) {
    byte = static_cast<std::uint8_t>(value & 0xFF);
    counter.read_high_next = true;
  } else {
    byte = static_cast<std::uint8_t>(value >> 8);
    counter.read_high_next = false;
    counter.latched.reset();
  }
  return byte;
}

void Counter8253::Write(std::uint16_t offset, std::uint8_t value) {
  if (offset == kCounters) {
    WriteControl(value);
    return;
  }
  if (offset > kCounters) return;
  Counter& counter = counters_[offset];
  if (counter.access == 1) {
    LoadCount(offset, value);
  } else if (counter.access == 2) {
    LoadCount(offset, static_cast<std::uint16_t>(value << 8));
  } else if (!counter.high_byte_next) {
    counter.low_byte = value;
    counter.high_byte_next = true;
  } else {
    counter.high_byte_next = false;
    LoadCount(offset, static_cast<std::uint16_t>(counter.low_byte | (value << 8)));
  }
}

void Counter8253::WriteControl(std::uint8_t value) {
  const int index = value >> 6;
  if (index == 3) return;  // the read-back command of later chips; an 8253 ignores it
  Counter& counter = counters_[index];
  const int access = (value >> 4) & 3;
  if (access == 0) {  // latch the count for reading
    if (!counter.latched) counter.latched = CurrentCount(index);
    return;
  }
  // A new mode stops the counter until its count is written.
  int mode = (value >> 1) & 7;
  if (mode > 5) mode -= 4;
  counter.mode = mode;
  counter.access = access;
  counter.counting = false;
  counter.high_byte_next = false;
  counter.read_high_next = false;
  counter.latched.reset();
  counter.pending_reload.reset();
  machine_.Events().Cancel(counter.edge_event);
  counter.edge_event = 0;
}

void Counter8253::LoadCount(int index, std::uint16_t count) {
  Counter& counter = counters_[index];
  const bool periodic = counter.mode == 2 || counter.mode == 3;
  if (periodic && counter.counting) {
    counter.pending_reload = count;
    return;
  }
  counter.reload = count;
  counter.loaded_at = machine_.Now();
  counter.counting = true;
  machine_.Events().Cancel(counter.edge_event);
  counter.edge_event = 0;
  switch (counter.mode) {
    case 0:  // OUT rises at terminal count
    case 2:  // OUT rises again after each one-clock low pulse
    case 3:  // OUT rises at the start of each period
      ScheduleEdge(index, counter.loaded_at + Period(counter));
      break;
    case 4:  // software strobe: a low pulse one clock long at terminal count
      ScheduleEdge(index, counter.loaded_at + Period(counter) + kClockPeriod);
      break;
    default:  // modes 1 and 5 wait for a rising gate, which these boards never give
      break;
  }
}

// Inline, both: an edge's event is the whole of its work, and every
// periodic edge schedules the next.
inline void Counter8253::ScheduleEdge(int index, Nanoseconds due) {
  counters_[index].edge_event =
      machine_.Events().Schedule(due, [this, index, due] { OnEdge(index, due); });
}

inline void Counter8253::OnEdge(int index, Nanoseconds due) {
  Counter& counter = counters_[index];
  counter.edge_event = 0;
  if (counter.mode == 2 || counter.mode == 3) {
    if (counter.pending_reload) {
      counter.reload = *counter.pending_reload;
      counter.pending_reload.reset();
      counter.loaded_at = due;
    }
    ScheduleEdge(index, due + Period(counter));
  }
  counter.output.Pulse();
}

}  // namespace sim
