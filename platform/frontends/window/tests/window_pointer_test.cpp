#include "platform/frontends/window/window_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Step {
  int x, y;
  int dx, dy;  // mickeys expected for this position
};

struct MotionCase {
  const char* what;
  int scale;
  std::vector<Step> steps;
};

TEST(WindowPointerTest, WindowPixelsBecomeMickeys) {
  const MotionCase cases[] = {
      {"first position only sets the origin", 2, {{100, 100, 0, 0}}},
      {"a column and a row at scale 2", 2, {{0, 0, 0, 0}, {16, 28, 8, 18}}},
      {"up and left are negative", 1, {{80, 70, 0, 0}, {72, 56, -8, -18}}},
      {"slow motion adds up", 1, {{0, 0, 0, 0}, {0, 7, 0, 9}, {0, 8, 0, 1}, {0, 14, 0, 8}}},
      {"remainders do not drift back and forth", 2, {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    PointerMotion motion(c.scale);
    for (const auto& step : c.steps) {
      const Mickeys got = motion.MovedTo(step.x, step.y);
      EXPECT_EQ(got.dx, step.dx) << c.what << " at " << step.x << "," << step.y;
      EXPECT_EQ(got.dy, step.dy) << c.what << " at " << step.x << "," << step.y;
    }
  }
}

TEST(WindowPointerTest, ThePointerReenteringElsewhereIsNoMotion) {
  PointerMotion motion(1);
  motion.MovedTo(0, 0);
  motion.Lost();
  EXPECT_EQ(motion.MovedTo(600, 300).dy, 0);
  EXPECT_EQ(motion.MovedTo(600, 314).dy, 18);
}

}  // namespace
}  // namespace platform
