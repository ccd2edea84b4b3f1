#include "console/key_codes.h"

#include <gtest/gtest.h>

#include "console/mouse.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"

namespace gdl {
namespace {

TEST(KeyCodes, KeysBecomeUniqueCodes) {
  platform::testing::TestHost test(
      "key Enter\nkey Esc\nkey Up\nkey Down\nkey Left\nkey Right\nkey a\nkey A\nkey F12\n");
  for (Integer expected : {KeyEnter, KeyEsc, KeyUp, KeyDown, KeyLeft, KeyRight, Integer{'a'},
                           Integer{'A'}, Integer(-31232)}) {
    EXPECT_EQ(KeyCode(), expected);
  }
  EXPECT_EQ(InKeyCode(), 0);
}

TEST(KeyCodes, AZeroByteWithScanCode3Gives768) {
  platform::testing::TestHost test;
  test.host().PushKey(std::string("\0\x03", 2));
  EXPECT_EQ(InKeyCode(), 768);
}

TEST(Mouse, MotionSinceTheLastReadAndTheButtonNow) {
  platform::testing::TestHost test("mouse 0 30\nbutton down\n");
  test.host().Pump();
  Integer h = 0, v = 0;
  MouseMotion(h, v);
  EXPECT_EQ(v, 30);
  MouseMotion(h, v);
  EXPECT_EQ(v, 0);
  bool left = false, right = true;
  Integer x = 0, y = 0;
  MouseState(left, right, x, y);
  EXPECT_TRUE(left);
  EXPECT_FALSE(right);
}

TEST(Mouse, NoDriverMeansNoMotionAndNoButton) {
  platform::testing::TestHost test;
  auto services = platform::Installed();
  services.mouse = nullptr;
  platform::Install(services);
  Integer h = 5, v = 7;
  MouseMotion(h, v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 0);
  bool left = true, right = true;
  Integer x = 0, y = 0;
  MouseState(left, right, x, y);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
}

}  // namespace
}  // namespace gdl
