#include "sim/event_queue.h"

#include <algorithm>

namespace sim {

EventQueue::EventId EventQueue::Schedule(Nanoseconds due, EventAction action) {
  const Event event{due, next_id_++, action};
  // Past every pending event that runs before it; equal times keep their order.
  pending_.push_back(event);
  std::size_t position = pending_.size() - 1;
  for (; position > 0 && RunsBefore(pending_[position - 1], event); --position) {
    pending_[position] = pending_[position - 1];
  }
  pending_[position] = event;
  return event.id;
}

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
