#include "sim/event_queue.h"

namespace sim {

EventQueue::EventId EventQueue::Schedule(Nanoseconds due, std::function<void()> action) {
  const EventId id = next_id_++;
  events_.emplace(std::make_pair(due, id), std::move(action));
  due_of_.emplace(id, due);
  return id;
}

void EventQueue::Cancel(EventId id) {
  const auto found = due_of_.find(id);
  if (found == due_of_.end()) return;
  events_.erase(std::make_pair(found->second, id));
  due_of_.erase(found);
}

std::optional<Nanoseconds> EventQueue::NextDue() const {
  if (events_.empty()) return std::nullopt;
  return events_.begin()->first.first;
}

void EventQueue::RunDue(Nanoseconds now) {
  while (!events_.empty() && events_.begin()->first.first <= now) {
    auto node = events_.extract(events_.begin());
    due_of_.erase(node.key().second);
    node.mapped()();
  }
}

}  // namespace sim
