// Events keyed on emulated time. Events due at the same time run in the order
// they were scheduled.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "sim/emulated_time.h"

namespace sim {

class EventQueue {
 public:
  using EventId = std::uint64_t;

  EventId Schedule(Nanoseconds due, std::function<void()> action);
  void Cancel(EventId id);
  std::optional<Nanoseconds> NextDue() const;
  // Runs every event due at or before `now`, including events those schedule.
  void RunDue(Nanoseconds now);
  bool Empty() const { return events_.empty(); }

 private:
  // Keyed by (due, sequence) so equal times keep their scheduling order.
  std::map<std::pair<Nanoseconds, EventId>, std::function<void()>> events_;
  std::map<EventId, Nanoseconds> due_of_;
  EventId next_id_ = 1;
};

}  // namespace sim
