#include "platform/frontends/frame_budget.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr sim::Nanoseconds kMs = sim::kMillisecond;
constexpr sim::Nanoseconds kUs = sim::kMicrosecond;

// A 5 ms frame, then `count` frames of `cost`.
std::vector<sim::Nanoseconds> AfterASlowOne(int count, sim::Nanoseconds cost) {
  std::vector<sim::Nanoseconds> costs{5 * kMs};
  costs.insert(costs.end(), static_cast<std::size_t>(count), cost);
  return costs;
}

TEST(FrameBudgetTest, AFrameFitsWhereTwiceTheSlowRecentFramesAndTheMarginDo) {
  struct Case {
    const char* name;
    std::vector<sim::Nanoseconds> costs;
    sim::Nanoseconds time_left;
    bool fits;
  };
  const Case cases[] = {
      {"no frame yet, room for the margin", {}, 200 * kUs, true},
      {"no frame yet, less than the margin", {}, 199 * kUs, false},
      {"a 1 ms frame in 2.2 ms", {1 * kMs}, 2200 * kUs, true},
      {"a 1 ms frame in 2.1 ms", {1 * kMs}, 2100 * kUs, false},
      {"a slow frame counts at once", {100 * kUs, 100 * kUs, 5 * kMs}, 10 * kMs, false},
      {"a slow frame is forgotten slowly", {5 * kMs, 100 * kUs}, 8500 * kUs, false},
      {"a hundred fast frames forget it", AfterASlowOne(100, 100 * kUs), 1 * kMs, true},
      {"forty fast frames do not", AfterASlowOne(40, 100 * kUs), 1 * kMs, false},
  };
  for (const Case& c : cases) {
    FrameBudget budget;
    for (const sim::Nanoseconds cost : c.costs) budget.Took(cost);
    EXPECT_EQ(budget.Fits(c.time_left), c.fits) << c.name;
  }
}

TEST(FrameBudgetTest, AFramePutOffOftenEnoughFitsAShortGapAtLast) {
  FrameBudget budget;
  budget.Took(20 * kMs);
  int put_off = 0;
  while (!budget.Fits(2 * kMs) && put_off < 1000) ++put_off;
  EXPECT_GT(put_off, 100);
  EXPECT_LT(put_off, 300);
}

}  // namespace
}  // namespace platform
