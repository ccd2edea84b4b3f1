/*
 * Removes cancelled events and runs due ones, refreshing the cached next due time after each
 * removal.
 */
#include "sim/event_queue.h"

#include <algorithm>

namespace sim {

void EventQueue::Cancel(EventId id) {
  if (id == 0) return;
  const auto found = std::find_if(pending_.begin(), pending_.end(),
                                  [id](const Event& event) { return event.id == id; });
  if (found == pending_.end()) return;
  pending_.erase(found);
  NoteNextDue();
}

void EventQueue::RunEventsDue(Nanoseconds now) {
  while (AnyDueBy(now)) {
    // Copied and removed first, as the action may schedule events and move the vector's storage.
    EventAction action = pending_.back().action;
    pending_.pop_back();
    NoteNextDue();
    action();
  }
}

}  // namespace sim
