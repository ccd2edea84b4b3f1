// The built program in a window on a private X server: it loads the
// window's plugin, shows the title screen and takes keys typed into it;
// closed, or sent Ctrl+C, it ends as interrupted and rescues an unsaved run.
#include <X11/keysym.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/whole_sample_keys.h"
#include "platform/frontends/window/tests/window_operator.h"
#include "platform/frontends/window/tests/xvfb_server.h"

namespace {

namespace fs = std::filesystem;

constexpr char kTitle[] = "GDL settling-tube data logger";
constexpr auto kPatience = std::chrono::seconds(60);  // the sanitizer build is slow
constexpr int kInterrupted = 130;
// A sand sample that settles in seconds: a short run keeps the test quick.
constexpr char kQuickSample[] = "classes 30 30 20 20 0 0 0 0 0 0 0\nnoise 0\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitFor(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < give_up) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class WindowSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "Xvfb is not available";
    std::random_device entropy;
    folder_ = fs::temp_directory_path() / ("gdl-window-" + std::to_string(entropy()));
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
  }
  void TearDown() override {
    if (program_ > 0) {
      ::kill(program_, SIGKILL);
      ::waitpid(program_, nullptr, 0);
    }
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // `environment` is set for the program over the test's own settings.
  void StartProgram(const std::string& keys,
                    const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    std::ofstream(folder_ / "keys.txt") << keys;
    std::ofstream(folder_ / "quick.scn") << kQuickSample;
    program_ = ::fork();
    if (program_ == 0) {
      ::setenv("DISPLAY", server_.display().c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "x11", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      const int out = ::open((folder_ / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open((folder_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::execl(GDL_BINARY, GDL_BINARY, "--display", "window", "--clock", "fast", "--dir",
              folder_.c_str(), "--start", "2000-03-15T10:20:30", "--keys",
              (folder_ / "keys.txt").c_str(), "--scenario", (folder_ / "quick.scn").c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  // The program's exit status once it has ended, or -1.
  int WaitForExit() {
    int status = 0;
    const bool ended = WaitFor([&] { return ::waitpid(program_, &status, WNOHANG) == program_; });
    if (!ended) return -1;
    program_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Starts the program and waits until it shows the title screen's last
  // prompt in its window; the keys file ends there.
  void StartAtTitle(const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    StartUntil("until Press 'Enter'to start main program.\nline\nuntil When done\n", environment);
  }

  // Starts the program on `keys` and waits until they have all been taken;
  // the program then waits for the person at its window.
  void StartUntil(const std::string& keys,
                  const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    const fs::path done = folder_ / "keys-done.png";
    fs::remove(done);
    StartProgram(keys + "snap " + done.string() + "\n", environment);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(done); })) << ReadFile(folder_ / "stderr.txt");
    person_ = std::make_unique<platform::testing::WindowOperator>(server_.display());
    ASSERT_TRUE(WaitFor([&] { return (window_ = person_->Find(kTitle)) != 0; }));
  }

  // The rescue files in the working folder.
  std::vector<fs::path> RescueFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("Rescue-") && name.ends_with(".dat")) found.push_back(entry.path());
    }
    return found;
  }

  bool ScreenShows(std::uint32_t colour) {
    const auto screen = Screenshot();
    return std::find(screen.begin(), screen.end(), colour) != screen.end();
  }

  std::vector<std::uint32_t> Screenshot() { return person_->Capture(window_).pixels; }

  platform::testing::XvfbServer server_;
  fs::path folder_;
  pid_t program_ = -1;
  std::unique_ptr<platform::testing::WindowOperator> person_;
  ::Window window_ = 0;
};

// The title screen's blue; the form that follows it is black.
constexpr std::uint32_t kTitleBlue = 0x0000AA;

TEST_F(WindowSessionTest, ShowsTheTitleAndTakesKeysTypedIntoTheWindow) {
  StartAtTitle();
  const auto screen = Screenshot();
  EXPECT_TRUE(std::any_of(screen.begin(), screen.end(), [](std::uint32_t c) { return c != 0; }));
  EXPECT_TRUE(WaitFor([&] { return ScreenShows(kTitleBlue); }));

  person_->Key(window_, XK_Return);
  EXPECT_TRUE(WaitFor([&] { return !ScreenShows(kTitleBlue); }));
  // "q" for the operator's name ends the program.
  person_->Key(window_, XK_q);
  person_->Key(window_, XK_Return);
  EXPECT_EQ(WaitForExit(), 0) << ReadFile(folder_ / "stderr.txt");
  EXPECT_EQ(ReadFile(folder_ / "stderr.txt"), "");
}

TEST_F(WindowSessionTest, ClosingTheWindowAtTheTitleEndsAsInterrupted) {
  StartAtTitle();
  person_->Close(window_);
  EXPECT_EQ(WaitForExit(), kInterrupted) << ReadFile(folder_ / "stderr.txt");
  EXPECT_TRUE(RescueFiles().empty()) << "no run was recorded";
  EXPECT_EQ(ReadFile(folder_ / "stderr.txt").find("unsaved run"), std::string::npos);
}

// The run is recorded and its phi table shown, not saved, when the person
// leaves: the run goes to a rescue file that the analysis reads.
TEST_F(WindowSessionTest, LeavingFromTheWindowWithAnUnsavedRunWritesItToARescueFile) {
  struct Case {
    const char* how;
    std::function<void(platform::testing::WindowOperator&, ::Window)> leave;
  };
  const Case cases[] = {
      {"window closed", [](auto& person, ::Window window) { person.Close(window); }},
      {"Ctrl+C", [](auto& person, ::Window window) { person.Key(window, XK_c, ControlMask); }},
  };
  std::string keys = WholeSampleKeys();
  const std::string shown = "until Phi Percentages\n";
  keys.erase(keys.find(shown) + shown.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    for (const auto& rescue : RescueFiles()) fs::remove(rescue);
    StartUntil(keys);
    if (HasFatalFailure()) return;
    c.leave(*person_, window_);
    ASSERT_EQ(WaitForExit(), kInterrupted) << ReadFile(folder_ / "stderr.txt");
    const auto rescues = RescueFiles();
    ASSERT_EQ(rescues.size(), 1u) << ReadFile(folder_ / "stderr.txt");
    EXPECT_NE(ReadFile(folder_ / "stderr.txt").find("the unsaved run is in " + rescues[0].string()),
              std::string::npos)
        << ReadFile(folder_ / "stderr.txt");
    EXPECT_NE(ReadFile(rescues[0]).find("AB\r\n123\r\nS1\r\n"), std::string::npos);
    const fs::path analysis = folder_ / "analysis.txt";
    const std::string analyze =
        std::string(GDL_ANALYZE) + " " + rescues[0].string() + " > " + analysis.string();
    EXPECT_EQ(std::system(analyze.c_str()), 0);
    EXPECT_NE(ReadFile(analysis).find("Total percentage"), std::string::npos);
    person_.reset();
    window_ = 0;
  }
}

// ALSA with no card to find: the sound library's own lines stay off
// standard error, and one line says what it means.
TEST_F(WindowSessionTest, WithoutASoundDeviceOneLineSaysTheBeepsAreOff) {
  std::ofstream(folder_ / "no-cards.conf") << "";
  StartAtTitle(
      {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", (folder_ / "no-cards.conf").string()}});
  if (HasFatalFailure()) return;
  person_->Close(window_);
  EXPECT_EQ(WaitForExit(), kInterrupted);
  EXPECT_EQ(ReadFile(folder_ / "stderr.txt"), "gdl: no sound device: beeps are off\n");
}

// The smallest rectangle holding every pixel that is not black.
struct Lit {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
};
Lit LitPart(const platform::testing::WindowOperator::Picture& picture) {
  Lit lit;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] == 0) continue;
      lit = {std::min(lit.left, x), std::min(lit.top, y), std::max(lit.right, x + 1),
             std::max(lit.bottom, y + 1)};
    }
  }
  return lit;
}

// Without a window manager the window goes full screen itself: the whole
// screen from its corner, the picture filling it and centred at once.
TEST_F(WindowSessionTest, FullScreenWithoutAWindowManagerFillsTheScreenCentred) {
  StartAtTitle();
  person_->Key(window_, XK_F11);
  platform::testing::WindowOperator::Picture picture;
  Lit lit;
  const bool centred = WaitFor([&] {
    picture = person_->Capture(window_);
    lit = LitPart(picture);
    const auto at = person_->Position(window_);
    return at.x == 0 && at.y == 0 && picture.width == 1280 && picture.height == 1024 &&
           std::abs(lit.left - (picture.width - lit.right)) <= 1 &&
           std::abs(lit.top - (picture.height - lit.bottom)) <= 1;
  });
  const auto at = person_->Position(window_);
  EXPECT_TRUE(centred) << "window at " << at.x << "," << at.y << ", " << picture.width << "x"
                       << picture.height << ", lit " << lit.left << "," << lit.top << " to "
                       << lit.right << "," << lit.bottom << ReadFile(folder_ / "stderr.txt");
  EXPECT_EQ(lit.right - lit.left, 1280) << "the picture fills the screen's width";
}

}  // namespace
