// Events keyed on emulated time. Events due at the same time run in the order
// they were scheduled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "sim/emulated_time.h"

namespace sim {

// What an event does: a small callable kept inside the queue, so a timer
// event allocates nothing. The board models' actions capture a pointer and a
// number or two, which copy as bytes; the smaller an event, the cheaper the
// queue's moves.
class EventAction {
 public:
  static constexpr std::size_t kCapacity = 24;

  template <typename Callable>
  requires(!std::is_same_v<std::remove_cvref_t<Callable>, EventAction>)
      EventAction(Callable callable) {  // implicit: a lambda converts, as to a std::function
    static_assert(sizeof(Callable) <= kCapacity, "an event's action captures at most 24 bytes");
    static_assert(alignof(Callable) <= alignof(void*));
    static_assert(
        std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>,
        "an event's action captures pointers and numbers only");
    ::new (static_cast<void*>(storage_)) Callable(callable);
    run_ = [](void* storage) { (*static_cast<Callable*>(storage))(); };
  }

  void operator()() { run_(storage_); }

 private:
  alignas(void*) unsigned char storage_[kCapacity];
  void (*run_)(void*);
};

class EventQueue {
 public:
  using EventId = std::uint64_t;

  EventQueue() { pending_.reserve(16); }

  // Inline, as the boards schedule at every counter edge and conversion.
  EventId Schedule(Nanoseconds due, EventAction action) {
    const EventId id = next_id_++;
    // Moved down past every pending event due by then: those run before it,
    // as the earlier scheduled of equal times. A new event is nearly always
    // the earliest or the latest, so it moves past none or all of a few.
    const Event event{due, id, action};
    pending_.push_back(event);
    auto slot = std::prev(pending_.end());
    if (slot != pending_.begin() && std::prev(slot)->due <= due) {
      do {
        *slot = *std::prev(slot);
        --slot;
      } while (slot != pending_.begin() && std::prev(slot)->due <= due);
      *slot = event;
    }
    next_due_ = pending_.back().due;
    return id;
  }
  // Id 0 names no event: what a device holds while it has none pending.
  void Cancel(EventId id);
  // Inline: the machine asks at every bus cycle and every event.
  std::optional<Nanoseconds> NextDue() const {
    if (pending_.empty()) return std::nullopt;
    return next_due_;
  }
  // Whether an event is due at or before `time`: one comparison, as the
  // machine asks at every bus cycle.
  bool AnyDueBy(Nanoseconds time) const { return next_due_ <= time; }
  // Runs every event due at or before `now`, including events those schedule.
  // Inline, as nothing is due at most of the machine's dispatch points.
  void RunDue(Nanoseconds now) {
    if (AnyDueBy(now)) RunEventsDue(now);
  }
  bool Empty() const { return pending_.empty(); }

 private:
  struct Event {
    Nanoseconds due;
    EventId id;  // what Cancel names it by
    EventAction action;
  };
  void RunEventsDue(Nanoseconds now);
  void NoteNextDue() { next_due_ = pending_.empty() ? kNothingDue : pending_.back().due; }

  // Past any time emulated time reaches: an empty queue has nothing due by it.
  static constexpr Nanoseconds kNothingDue = std::numeric_limits<Nanoseconds>::max();

  // A handful of events are pending at any time: kept sorted with the
  // earliest last, an insertion moves a few of them and the next to run
  // comes off the end.
  std::vector<Event> pending_;
  Nanoseconds next_due_ = kNothingDue;  // the last event's due time, kept with the queue
  EventId next_id_ = 1;
};

}  // namespace sim
