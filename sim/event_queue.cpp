#include "sim/event_queue.h"

#include <algorithm>

namespace sim {

EventQueue::EventId EventQueue::Schedule(Nanoseconds due, EventAction action) {
  const EventId id = next_id_++;
  heap_.push_back(Event{due, id, action});
  std::push_heap(heap_.begin(), heap_.end(), Later);
  return id;
}

void EventQueue::Cancel(EventId id) {
  // A handful of events are pending at any time: a search is cheapest.
  const auto found =
      std::find_if(heap_.begin(), heap_.end(), [id](const Event& event) { return event.id == id; });
  if (found == heap_.end()) return;
  *found = heap_.back();
  heap_.pop_back();
  std::make_heap(heap_.begin(), heap_.end(), Later);
}

void EventQueue::RunEventsDue(Nanoseconds now) {
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Event event = heap_.back();
    heap_.pop_back();
    event.action();
  }
}

}  // namespace sim
