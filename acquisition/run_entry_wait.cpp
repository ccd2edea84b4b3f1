#include "acquisition/run_entry_wait.h"

#include <atomic>

#include "platform/clock.h"
#include "platform/services.h"
#include "shared_data/program_data.h"

namespace gdl {

bool WaitForRunEntry(const Integer& entry) {
  auto& clock = platform::Time();
  const double deadline = clock.MonotonicSeconds() + PollLimitSeconds;
  // The handler writes the entry in one step during the platform's waits.
  const std::atomic_ref<const Integer> watched(entry);
  while (watched.load(std::memory_order_relaxed) == EmptyMark) {
    const double left = deadline - clock.MonotonicSeconds();
    if (left <= 0) return false;
    clock.WaitBriefly(left);
  }
  return true;
}

}  // namespace gdl
