// The window frontend on a private X server through SDL's X11 driver,
// driven by a second client; its sound through SDL's disk audio driver.
#include "platform/frontends/window/window_frontend.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/frontends/window/tests/tone.h"
#include "platform/frontends/window/tests/window_operator.h"
#include "platform/frontends/window/tests/xvfb_server.h"
#include "platform/leave_request.h"
#include "platform/testing/test_host.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kTitle[] = "GDL settling-tube data logger";
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST(WindowFrontendStartTest, FailsClearlyWithoutADisplay) {
  struct Case {
    const char* display;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":9999", "cannot open a window"},
  };
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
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

// The bounding box of the pixels of one colour.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};
Box BoxOf(const testing::WindowOperator::Picture& picture, std::uint32_t colour) {
  Box box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != colour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class WindowFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "Xvfb is not available";
    ClearLeaveRequest();
    sound_ = fs::temp_directory_path() / ("gdl-beep-" + std::to_string(::getpid()) + ".raw");
    fs::remove(sound_);
    ::setenv("DISPLAY", server_.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", sound_.c_str(), 1);
  }
  void TearDown() override {
    window_.reset();
    fs::remove(sound_);
    ClearLeaveRequest();
  }

  void Open(WindowOptions options = {}) {
    window_ = std::make_unique<WindowFrontend>(test_host_.host(), nullptr, options);
    std::string error;
    ASSERT_TRUE(window_->Start(error)) << error;
    window_->SetFrontendKey([this] { ++frontend_keys_; });
    person_ = std::make_unique<testing::WindowOperator>(server_.display());
    ASSERT_TRUE(person_->Connected());
    ASSERT_TRUE(PumpUntil([this] {
      target_ = person_->Find(kTitle);
      return target_ != 0 && person_->Viewable(target_);
    }));
  }

  // Handles the window's events until `done` holds; false after five seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < give_up) {
      window_->Sleep(2 * sim::kMillisecond);
      if (done()) return true;
    }
    return false;
  }

  void PumpFor(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) window_->Sleep(2 * sim::kMillisecond);
  }

  MouseRegisters Mouse(std::int16_t function) {
    return test_host_.host().mouse().Call({function, 0, 0, 0});
  }

  // The graphics screen filled white, so its picture's box is plain to see.
  void FillTheScreen() {
    VideoAdapter& video = test_host_.video();
    video.SetScreenMode(ScreenMode::Graphics);
    video.SetViewport(0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1, 3, -1);
  }

  // The white box once the window has drawn itself at `width` x `height`.
  Box ScreenBoxAt(int width, int height) {
    Box box;
    PumpUntil([&] {
      window_->Refresh(true);
      const auto picture = person_->Capture(target_);
      box = BoxOf(picture, kWhite);
      return picture.width == width && picture.height == height && box.right >= 0;
    });
    return box;
  }

  testing::XvfbServer server_;
  testing::TestHost test_host_;
  fs::path sound_;
  std::unique_ptr<WindowFrontend> window_;
  std::unique_ptr<testing::WindowOperator> person_;
  ::Window target_ = 0;
  int frontend_keys_ = 0;
};

TEST_F(WindowFrontendTest, KeysReachTheProgramF12TheFrontendAndCtrlCAsksToLeave) {
  Open();
  for (KeySym keysym : {XK_a, XK_space, XK_Return, XK_F12, XK_Up}) person_->Key(target_, keysym);
  person_->Key(target_, XK_b, ControlMask);
  Host& host = test_host_.host();
  std::vector<std::string> keys;
  ASSERT_TRUE(PumpUntil([&] {
    while (host.HasKey()) keys.push_back(host.PopKey());
    return keys.size() >= 5;
  }));
  EXPECT_EQ(keys, (std::vector<std::string>{"a", " ", "\r", std::string("\0H", 2), "\x02"}));
  EXPECT_EQ(frontend_keys_, 1);

  EXPECT_FALSE(LeaveRequested());
  person_->Key(target_, XK_c, ControlMask);
  ASSERT_TRUE(PumpUntil([] { return LeaveRequested(); }));
  EXPECT_EQ(LeaveStatus(), kExitInterrupted);
  EXPECT_FALSE(host.HasKey()) << "Ctrl+C is not the program's key 3";
}

TEST_F(WindowFrontendTest, PointerMotionAndTheLeftButtonReachTheMouseDriver) {
  Open();
  // Leaving and entering again starts the count afresh, wherever the pointer was.
  person_->MovePointerOffWindow();
  person_->MovePointer(target_, 100, 100);
  PumpFor(std::chrono::milliseconds(100));
  Mouse(11);
  // One column left and, at 480 lines for 25 rows, 48 lines down: 45 mickeys.
  person_->MovePointer(target_, 92, 148);
  int dx = 0, dy = 0;
  ASSERT_TRUE(PumpUntil([&] {
    const MouseRegisters motion = Mouse(11);
    dx += motion.cx;
    dy += motion.dx;
    return dy >= 45;
  }));
  EXPECT_EQ(dx, -8);
  EXPECT_EQ(dy, 45);

  person_->LeftButton(target_, true);
  EXPECT_TRUE(PumpUntil([&] { return (Mouse(3).bx & 1) != 0; }));
  person_->LeftButton(target_, false);
  EXPECT_TRUE(PumpUntil([&] { return (Mouse(3).bx & 1) == 0; }));
}

TEST_F(WindowFrontendTest, ClosingTheWindowAsksTheHostToEndTheProgram) {
  Open();
  person_->Close(target_);
  ASSERT_TRUE(PumpUntil([] { return LeaveRequested(); }));
  EXPECT_EQ(LeaveStatus(), kExitInterrupted);
}

TEST_F(WindowFrontendTest, TheScreenKeepsTheMonitorsAspectAtEverySize) {
  Open();
  FillTheScreen();
  // Xvfb's 1024 lines less a title bar cannot hold scale 2: the first window is at 1.
  Box box = ScreenBoxAt(640, 496);
  EXPECT_EQ(box.width(), 640);
  EXPECT_EQ(box.height(), 480);

  // A larger window that does not reach scale 2: the picture fills its height, centred across.
  person_->Resize(target_, 1000, 700);
  box = ScreenBoxAt(1000, 700);
  EXPECT_EQ(box.width(), 903);
  EXPECT_EQ(box.height(), 677);
  EXPECT_EQ(box.left, 48);
  EXPECT_EQ(box.top, 0);

  // Full screen is the whole 1280x1024 screen to a window manager: the same scale, centred.
  window_->SetFullScreen(true);
  EXPECT_TRUE(window_->FullScreen());
  person_->Resize(target_, 1280, 1024);
  box = ScreenBoxAt(1280, 1024);
  EXPECT_EQ(box.width(), 1280);
  EXPECT_EQ(box.height(), 960);
  EXPECT_EQ(box.top, 16);
  person_->Key(target_, XK_F11);
  EXPECT_TRUE(PumpUntil([&] { return !window_->FullScreen(); }));
}

TEST_F(WindowFrontendTest, WholeScalesLeaveTheLargerWindowAtScale1InItsMiddle) {
  Open({WindowAspect::Monitor, false, WindowScale::Whole});
  FillTheScreen();
  person_->Resize(target_, 1000, 700);
  const Box box = ScreenBoxAt(1000, 700);
  EXPECT_EQ(box.width(), 640);
  EXPECT_EQ(box.height(), 480);
  EXPECT_EQ(box.left, 180);
  EXPECT_EQ(box.top, 102);
}

TEST_F(WindowFrontendTest, SquarePixelsShowTheGraphicsScreenFlatter) {
  Open({WindowAspect::Square, false});
  FillTheScreen();
  // 416 lines at scale 1 leave room for scale 2 on Xvfb's screen.
  const Box box = ScreenBoxAt(1280, 832);
  EXPECT_EQ(box.width(), 1280);
  EXPECT_EQ(box.height(), 700);
}

// The samples the disk audio driver wrote, as 16-bit mono.
std::vector<std::int16_t> ReadSamples(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST_F(WindowFrontendTest, TheProgramsBeepIsTheSpeakersToneThroughTheSoundDevice) {
  Open();
  test_host_.video().Beep();
  window_->Refresh();
  testing::Tone tone;
  // The disk driver writes in real time: the whole beep is there after a quarter of a second.
  PumpUntil([&] {
    tone = testing::MeasureTone(ReadSamples(sound_), 48000);
    return tone.samples >= 12000;
  });
  EXPECT_EQ(tone.samples, 12000);
  EXPECT_NEAR(tone.frequency, 800.26, 0.5);
}

TEST_F(WindowFrontendTest, MutedTheBeepMakesNoSound) {
  Open({WindowAspect::Monitor, true});
  test_host_.video().Beep();
  window_->Refresh();
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_EQ(testing::MeasureTone(ReadSamples(sound_), 48000).samples, 0);
}

TEST_F(WindowFrontendTest, ShortSleepsAreNotRoundedUpToMilliseconds) {
  Open();
  window_->Refresh(true);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) window_->Sleep(100 * sim::kMicrosecond);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(10));
  EXPECT_LT(took, std::chrono::milliseconds(80));
}

}  // namespace
}  // namespace platform
