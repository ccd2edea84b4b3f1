// Asked to leave (SIGTERM) while it waits on something that does not
// answer, the program ends at once rather than when the wait would end:
// a printer device that stopped taking bytes, a print command that never
// ends, a serial sensor that sends nothing at start-up. An unsaved run is
// rescued on the way out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "app/tests/whole_sample_keys.h"
#include "platform/testing/test_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using platform::testing::ReadFile;

struct Ended {
  bool exited = false;  // by exit(), not killed by the signal's default action
  int status = -1;
  double seconds_after_signal = 0;
};

class PromptLeaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    folder_ = fs::temp_directory_path() / ("gdl-leave-" + std::to_string(entropy()));
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
    std::ofstream(folder_ / "keys.txt") << WholeSampleKeys();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Starts the program with `options`; once `stalled` holds, sends SIGTERM
  // and waits for the end (a program still there after 30 s is killed).
  Ended RunAndSignal(const std::string& options, const std::function<bool()>& stalled) const {
    const std::string command = "exec " + std::string(GDL_BINARY) + " --display headless --dir " +
                                folder_.string() + " --start 2000-03-15T10:20:30 " + options +
                                " > " + (folder_ / "stdout.txt").string() + " 2> " +
                                (folder_ / "stderr.txt").string();
    std::string shell = "sh", flag = "-c", line = command;
    char* arguments[] = {shell.data(), flag.data(), line.data(), nullptr};
    pid_t child = 0;
    Ended ended;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, arguments, environ) != 0) return ended;
    int status = 0;
    const auto start = Clock::now();
    while (!stalled() && Clock::now() - start < 30s && waitpid(child, &status, WNOHANG) == 0)
      std::this_thread::sleep_for(5ms);
    kill(child, SIGTERM);
    const auto signalled = Clock::now();
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (Clock::now() - signalled > 30s) kill(child, SIGKILL);
      std::this_thread::sleep_for(1ms);
    }
    ended.seconds_after_signal = std::chrono::duration<double>(Clock::now() - signalled).count();
    ended.exited = WIFEXITED(status);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
  }

  bool Rescued() const {
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().starts_with("Rescue-")) return true;
    return false;
  }
  std::string Said() const { return ReadFile(folder_ / "stderr.txt"); }

  fs::path folder_;
};

// Well inside the minute a printer is waited for, and the three seconds a
// sensor's first reading is; the time it took is in the test's output.
constexpr double kPrompt = 2.0;

TEST_F(PromptLeaveTest, AStalledPrinterDeviceHoldsNoSignal) {
  const fs::path device = folder_ / "lp0";
  ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
  // A printer that takes the first few kilobytes, then nothing.
  const int taken = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(taken, 0);
  const int room = fcntl(taken, F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0);
  const Ended ended = RunAndSignal(
      "--keys " + (folder_ / "keys.txt").string() + " --printer " + device.string(), [&] {
        int pending = 0;
        // Past the title's few bytes: the printout fills what the pipe holds.
        return ioctl(taken, FIONREAD, &pending) == 0 && pending > room / 2;
      });
  close(taken);
  std::cout << "left " << ended.seconds_after_signal << " s after SIGTERM\n";
  EXPECT_TRUE(ended.exited) << Said();
  EXPECT_EQ(ended.status, 143) << Said();
  EXPECT_LT(ended.seconds_after_signal, kPrompt);
  EXPECT_TRUE(Rescued()) << Said();
}

TEST_F(PromptLeaveTest, APrintCommandThatNeverEndsHoldsNoSignal) {
  const fs::path started = folder_ / "job-started";
  const Ended ended = RunAndSignal("--keys " + (folder_ / "keys.txt").string() +
                                       " --printer '|touch " + started.string() + "; sleep 600'",
                                   [&] { return fs::exists(started); });
  std::cout << "left " << ended.seconds_after_signal << " s after SIGTERM\n";
  EXPECT_TRUE(ended.exited) << Said();
  EXPECT_EQ(ended.status, 143) << Said();
  EXPECT_LT(ended.seconds_after_signal, kPrompt);
  EXPECT_TRUE(Rescued()) << Said();
}

TEST_F(PromptLeaveTest, ASilentSensorAtStartUpHoldsNoSignal) {
  if (!GDL_WITH_SERIAL) GTEST_SKIP() << "built without serial sensors";
  int sensor = -1, line = -1;
  char name[256];
  ASSERT_EQ(openpty(&sensor, &line, name, nullptr, nullptr), 0);
  fcntl(sensor, F_SETFD, FD_CLOEXEC);
  fcntl(line, F_SETFD, FD_CLOEXEC);
  const auto start = Clock::now();
  const Ended ended =
      RunAndSignal(std::string("--clock live --keys /dev/null --signal serial:") + name,
                   [&] { return Clock::now() - start > 500ms; });
  close(sensor);
  close(line);
  std::cout << "left " << ended.seconds_after_signal << " s after SIGTERM\n";
  EXPECT_TRUE(ended.exited) << Said();
  EXPECT_EQ(ended.status, 143) << Said();
  EXPECT_LT(ended.seconds_after_signal, kPrompt);
}

}  // namespace
