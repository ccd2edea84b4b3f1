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
  double column_width, row_height;  // window pixels of one text cell
  std::vector<Step> steps;
};

TEST(WindowPointerTest, WindowPixelsBecomeMickeys) {
  const MotionCase cases[] = {
      {"first position only sets the origin", 16, 38.4, {{100, 100, 0, 0}}},
      {"a column and a row at scale 2 of 4:3", 16, 38.4, {{0, 0, 0, 0}, {16, 38, 8, 17}}},
      {"up and left are negative", 8, 14, {{80, 70, 0, 0}, {72, 56, -8, -18}}},
      {"slow motion adds up", 8, 14, {{0, 0, 0, 0}, {0, 7, 0, 9}, {0, 8, 0, 1}, {0, 14, 0, 8}}},
      {"remainders do not drift back and forth",
       16,
       28,
       {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}},
      {"a shrunk window counts more per pixel", 4, 9.6, {{0, 0, 0, 0}, {4, 48, 8, 90}}},
  };
  for (const auto& c : cases) {
    PointerMotion motion(c.column_width, c.row_height);
    for (const auto& step : c.steps) {
      const Mickeys got = motion.MovedTo(step.x, step.y);
      EXPECT_EQ(got.dx, step.dx) << c.what << " at " << step.x << "," << step.y;
      EXPECT_EQ(got.dy, step.dy) << c.what << " at " << step.x << "," << step.y;
    }
  }
}

TEST(WindowPointerTest, ThePointerReenteringElsewhereIsNoMotion) {
  PointerMotion motion(8, 14);
  motion.MovedTo(0, 0);
  motion.Lost();
  EXPECT_EQ(motion.MovedTo(600, 300).dy, 0);
  EXPECT_EQ(motion.MovedTo(600, 314).dy, 18);
}

}  // namespace
}  // namespace platform
