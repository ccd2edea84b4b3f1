// Events keyed on emulated time. Events due at the same time run in the order
// they were scheduled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "sim/emulated_time.h"

namespace sim {

// What an event does: a small callable kept inside the queue, so a timer
// event allocates nothing. The board models' actions capture a pointer and a
// number or two, which copy as bytes.
class EventAction {
 public:
  static constexpr std::size_t kCapacity = 32;

  template <typename Callable>
  requires(!std::is_same_v<std::remove_cvref_t<Callable>, EventAction>)
      EventAction(Callable callable) {  // implicit: a lambda converts, as to a std::function
    static_assert(sizeof(Callable) <= kCapacity, "an event's action captures at most 32 bytes");
    static_assert(alignof(Callable) <= alignof(std::max_align_t));
    static_assert(
        std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>,
        "an event's action captures pointers and numbers only");
    ::new (static_cast<void*>(storage_)) Callable(callable);
    run_ = [](void* storage) { (*static_cast<Callable*>(storage))(); };
  }

  void operator()() { run_(storage_); }

 private:
  alignas(std::max_align_t) unsigned char storage_[kCapacity];
  void (*run_)(void*);
};

class EventQueue {
 public:
  using EventId = std::uint64_t;

  EventQueue() { heap_.reserve(16); }

  EventId Schedule(Nanoseconds due, EventAction action);
  void Cancel(EventId id);
  // Inline: the machine asks at every bus cycle and every event.
  std::optional<Nanoseconds> NextDue() const {
    if (heap_.empty()) return std::nullopt;
    return heap_.front().due;
  }
  // Runs every event due at or before `now`, including events those schedule.
  // Inline, as nothing is due at most of the machine's dispatch points.
  void RunDue(Nanoseconds now) {
    if (!heap_.empty() && heap_.front().due <= now) RunEventsDue(now);
  }
  bool Empty() const { return heap_.empty(); }

 private:
  struct Event {
    Nanoseconds due;
    EventId id;  // increasing, so equal times keep their scheduling order
    EventAction action;
  };
  // The earliest first: a binary heap over a vector that keeps its capacity.
  static bool Later(const Event& a, const Event& b) {
    return a.due != b.due ? a.due > b.due : a.id > b.id;
  }
  void RunEventsDue(Nanoseconds now);

  std::vector<Event> heap_;
  EventId next_id_ = 1;
};

}  // namespace sim
