// The window frontend on a private X server, driven by a second client.
#include "platform/frontends/window/window_frontend.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/frontends/window/tests/window_operator.h"
#include "platform/frontends/window/tests/xvfb_server.h"
#include "platform/program_exit.h"
#include "platform/testing/test_host.h"

namespace platform {
namespace {

constexpr char kTitle[] = "GDL settling-tube data logger";

TEST(WindowFrontendStartTest, FailsClearlyWithoutADisplay) {
  struct Case {
    const char* display;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "DISPLAY is not set"},
      {"", "DISPLAY is not set"},
      {":9999", "cannot open the X display :9999"},
  };
  for (const auto& c : cases) {
    if (c.display) {
      ::setenv("DISPLAY", c.display, 1);
    } else {
      ::unsetenv("DISPLAY");
    }
    testing::TestHost test_host;
    WindowFrontend window(test_host.host(), nullptr);
    std::string error;
    EXPECT_FALSE(window.Start(error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

class WindowFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "Xvfb is not available";
    ::setenv("DISPLAY", server_.display().c_str(), 1);
    std::string error;
    ASSERT_TRUE(window_.Start(error)) << error;
    window_.SetFrontendKey([this] { ++frontend_keys_; });
    person_ = std::make_unique<testing::WindowOperator>(server_.display());
    ASSERT_TRUE(person_->Connected());
    ASSERT_TRUE(PumpUntil([this] {
      target_ = person_->Find(kTitle);
      return target_ != 0 && person_->Viewable(target_);
    }));
  }

  // Handles the window's events until `done` holds; false after two seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < give_up) {
      window_.Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  MouseRegisters Mouse(std::int16_t function) {
    return test_host_.host().mouse().Call({function, 0, 0, 0});
  }

  testing::XvfbServer server_;
  testing::TestHost test_host_;
  WindowFrontend window_{test_host_.host(), nullptr};
  std::unique_ptr<testing::WindowOperator> person_;
  ::Window target_ = 0;
  int frontend_keys_ = 0;
};

TEST_F(WindowFrontendTest, KeysReachTheProgramAndF12OnlyTheFrontend) {
  for (KeySym keysym : {XK_a, XK_Return, XK_F12, XK_Up}) person_->Key(target_, keysym);
  person_->Key(target_, XK_c, ControlMask);
  Host& host = test_host_.host();
  std::vector<std::string> keys;
  ASSERT_TRUE(PumpUntil([&] {
    while (host.HasKey()) keys.push_back(host.PopKey());
    return keys.size() >= 4;
  }));
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "\r", std::string("\0H", 2), "\x03"}));
  EXPECT_EQ(frontend_keys_, 1);
}

TEST_F(WindowFrontendTest, PointerMotionAndTheLeftButtonReachTheMouseDriver) {
  // Leaving and entering again starts the count afresh, wherever the pointer was.
  person_->MovePointerOffWindow();
  person_->MovePointer(target_, 100, 100);
  // Two screen rows down and one column left at the window's scale of 2.
  person_->MovePointer(target_, 84, 156);
  int dx = 0, dy = 0;
  ASSERT_TRUE(PumpUntil([&] {
    const MouseRegisters motion = Mouse(11);
    dx += motion.cx;
    dy += motion.dx;
    return dy >= 36;
  }));
  EXPECT_EQ(dx, -8);
  EXPECT_EQ(dy, 36);

  person_->LeftButton(target_, true);
  EXPECT_TRUE(PumpUntil([&] { return (Mouse(3).bx & 1) != 0; }));
  person_->LeftButton(target_, false);
  EXPECT_TRUE(PumpUntil([&] { return (Mouse(3).bx & 1) == 0; }));
}

TEST_F(WindowFrontendTest, TheWindowShowsTheScreenScaled) {
  VideoAdapter& video = test_host_.video();
  video.SetColor(7, 4);
  video.Locate(1, 2);
  video.Print(" ");
  window_.Refresh(true);
  constexpr unsigned long kRed = 0xAA0000, kBlack = 0, kGrey = 0xAAAAAA;
  EXPECT_TRUE(PumpUntil([&] { return person_->Pixel(target_, 16, 0) == kRed; }));
  EXPECT_EQ(person_->Pixel(target_, 31, 31), kRed);
  EXPECT_EQ(person_->Pixel(target_, 15, 0), kBlack);
  EXPECT_EQ(person_->Pixel(target_, 32, 0), kBlack);
  EXPECT_EQ(person_->Pixel(target_, 0, 2 * 400), kGrey);  // the status line
}

TEST_F(WindowFrontendTest, ClosingTheWindowEndsTheProgram) {
  person_->Close(target_);
  try {
    PumpUntil([] { return false; });
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kExitNormal);
    EXPECT_EQ(exit.message, "the window was closed");
  }
}

TEST_F(WindowFrontendTest, ShortSleepsStillSleepAMillisecond) {
  window_.Pump();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) window_.Sleep(sim::kMicrosecond);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace platform
