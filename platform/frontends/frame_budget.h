// How long a frontend's frames take, so that on the live clock a frame is
// drawn only where it ends before the machine's next due time, and put off
// to a later gap otherwise.
#pragma once

#include <algorithm>

#include "sim/emulated_time.h"

namespace platform {

class FrameBudget {
 public:
  // Whether a frame fits in the `time_left` before the next due time. A
  // frame put off lowers the estimate, so a screen never waits forever for
  // a gap as long as its slowest frame.
  bool Fits(sim::Nanoseconds time_left) {
    if (time_left >= kMargin + 2 * estimate_) return true;
    estimate_ -= estimate_ / kPutOffDecay;
    return false;
  }
  // A frame was drawn in `cost`: the estimate follows the slow frames at
  // once and the fast ones slowly, since the frames of a display server
  // vary and one slow frame late is what counts.
  void Took(sim::Nanoseconds cost) {
    estimate_ = std::max(cost, estimate_ - estimate_ / kDrawnDecay);
  }

 private:
  // Room for the wake-up after the frame and the machine's own work.
  static constexpr sim::Nanoseconds kMargin = 200 * sim::kMicrosecond;
  // The share of the estimate a frame drawn, and a frame put off, forgets.
  // The sleeps come a hundred times a second: a frame as slow as the gaps
  // are long still shows within a few seconds.
  static constexpr sim::Nanoseconds kDrawnDecay = 32, kPutOffDecay = 64;
  sim::Nanoseconds estimate_ = 0;
};

}  // namespace platform
