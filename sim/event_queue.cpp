#include "sim/event_queue.h"

#include <algorithm>

namespace sim {

void EventQueue::Cancel(EventId id) {
  const auto found = std::find_if(pending_.begin(), pending_.end(),
                                  [id](const Event& event) { return event.id == id; });
  if (found != pending_.end()) pending_.erase(found);
}

void EventQueue::RunEventsDue(Nanoseconds now) {
  while (AnyDueBy(now)) {
    Event event = pending_.back();
    pending_.pop_back();
    event.action();
  }
}

}  // namespace sim
