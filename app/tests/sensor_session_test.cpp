// Whole sessions with a real signal source: a sensor on a pseudo-terminal
// sending readings at 20 a second on the live clock, recorded, saved and
// replayed on the fast clock; and the start-up refusals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/headless_run.h"
#include "app/tests/whole_sample_keys.h"
#include "platform/testing/test_files.h"
#include "reports/raw_data_reader.h"
#include "sim/instrument/scenario.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using platform::testing::ReadFile;

constexpr double kBaseline = 150;
constexpr double kRise = 3000;
constexpr double kFallSeconds = 7;

// A settling curve: the baseline until the sample goes in a second after
// `marker` appears, the rise, an even fall back to the baseline.
double CurveCounts(double seconds_after_rise) {
  if (seconds_after_rise < 0) return kBaseline;
  return kBaseline + kRise * std::max(0.0, 1 - seconds_after_rise / kFallSeconds);
}

// The sensor's side of a pseudo-terminal pair, sending a reading every 50 ms;
// it closes the line `hang_up_after` seconds after the rise.
class ScriptedSensor {
 public:
  explicit ScriptedSensor(fs::path marker, double hang_up_after = 1e9)
      : marker_(std::move(marker)), hang_up_after_(hang_up_after) {
    char name[256];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    // The program must not hold the sensor's end open.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    device_ = name;
    thread_ = std::thread([this] { Send(); });
  }
  ~ScriptedSensor() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  const std::string& Device() const { return device_; }
  std::vector<double> Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  std::string Trouble() {
    std::lock_guard lock(mutex_);
    return trouble_;
  }

 private:
  void Send() {
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> rise;
    for (int k = 0; !stop_; ++k) {
      const auto now = std::chrono::steady_clock::now();
      if (!rise && fs::exists(marker_)) rise = now + 1s;
      const double after = rise ? std::chrono::duration<double>(now - *rise).count() : -1;
      if (after > hang_up_after_) {
        close(master_);
        master_ = -1;
        return;
      }
      const double counts = CurveCounts(after);
      char line[32];
      const int length = std::snprintf(line, sizeof line, "%.6f\r\n", counts * 10 / 32768);
      if (const auto wrote = write(master_, line, static_cast<std::size_t>(length));
          wrote != length) {
        std::lock_guard lock(mutex_);
        trouble_ = "write gave " + std::to_string(wrote) + ": " + std::strerror(errno);
        return;
      }
      {
        std::lock_guard lock(mutex_);
        written_.push_back(counts);
      }
      std::this_thread::sleep_until(start + (k + 1) * 50ms);
    }
  }

  fs::path marker_;
  double hang_up_after_;
  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<double> written_;
  std::string trouble_;
};

// One sample whose run the operator ends at point 200, in the middle of
// the fall; then PRINT & SAVE and QUIT.
std::string SampleKeys(const fs::path& marker) {
  std::string keys =
      "until Press 'Enter'to start main program.\nline\nuntil When done\nline\n"
      "until Operator Name\nline Ann\nline Lab\nline CR1\nline PR1\nline S1\nline ab123\n"
      "line\nline 10\nline 8\nline 5\nline n\nuntil VERIFY\n";
  for (int i = 0; i < 11; ++i) keys += "line\n";
  keys += "until All entries correct\nline\nuntil Waiting for sample\ndump " + marker.string() +
          "\n"
          // The point number at its place on the sampling line, so no count matches.
          "until           200 \nkey Esc\n"
          "until Phi Percentages\nkey Esc\nkey Esc\nuntil Select the action\nkey 2\n"
          "until Select the action\nkey B\n";
  return keys;
}

// The recording's lines around its failed conversions.
std::string Failures(const std::string& recording) {
  std::string around;
  for (auto at = recording.find("no reading"); at != std::string::npos;
       at = recording.find("no reading", at + 1)) {
    around += recording.substr(at > 300 ? at - 300 : 0, 400) + "\n----\n";
    if (around.size() > 3000) break;
  }
  return around;
}

// A recording without its clock and inputs: the timed counts alone.
std::string CountsAlone(const std::string& recording) {
  std::istringstream lines(recording);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    const auto number = [](const std::string& word, const char* digits) {
      return !word.empty() && word.find_first_not_of(digits) == std::string::npos;
    };
    // Clock and input lines: a moment, then a word.
    const bool dropped =
        first == "recorded-clock" ||
        (number(first, ".0123456789") && !second.empty() && !number(second, "-0123456789"));
    if (!dropped) kept += line + "\n";
  }
  return kept;
}

void ExpectSameFiles(const fs::path& replay, const fs::path& live) {
  for (const char* name : {"RawDat1.dat", "GDL.DAT", "GDL.NDX", "RawIndex.dat"}) {
    EXPECT_EQ(ReadFile(replay / name), ReadFile(live / name)) << name;
  }
}

class SensorSessionTest : public ::testing::Test {
 protected:
  fs::path Folder(const std::string& name) {
    const fs::path folder = root_ / name;
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder.string();
    EXPECT_EQ(std::system(prepare.c_str()), 0);
    return folder;
  }
  // Runs the program headless in `folder`; its exit status.
  int Run(const fs::path& folder, const std::string& keys, const std::string& options,
          bool fixed_start = true) {
    return RunHeadless(folder, keys, options, fixed_start);
  }

  const platform::testing::TemporaryFolder temporary_{"gdl-signal"};
  const fs::path root_ = temporary_.path();
};

// The paced points (11 on) convert every 50 ms, as the sensor sends: point i
// meets reading i + d for one offset d. Each conversion takes the mean of the
// readings since the one before, or holds the last; with the two threads'
// jitter on a busy machine that may be a reading or two to either side, so a
// point lies within one count of the curve's range over readings i + d - 3 to
// i + d + 3. Returns the points that do not.
std::vector<std::size_t> PointsOffTheCurve(const std::vector<gdl::Integer>& saved,
                                           const std::vector<double>& written) {
  constexpr std::size_t kJitter = 3;
  std::vector<std::size_t> best(saved.size());
  for (std::size_t d = kJitter; d + saved.size() + kJitter < written.size(); ++d) {
    std::vector<std::size_t> off;
    for (std::size_t i = 10; i < saved.size() && off.size() < best.size(); ++i) {
      const auto from = written.begin() + static_cast<std::ptrdiff_t>(i + d - kJitter);
      const auto [low, high] = std::minmax_element(from, from + 2 * kJitter + 1);
      if (saved[i] < std::nearbyint(*low) - 1 || saved[i] > std::nearbyint(*high) + 1) {
        off.push_back(i + 1);
      }
    }
    if (off.size() < best.size()) best = off;
  }
  return best;
}

TEST_F(SensorSessionTest, ASerialSensorsRunIsSavedAndItsRecordingReplaysToTheSameFiles) {
  const fs::path live = Folder("live");
  ScriptedSensor sensor(live / "marker.txt");
  ASSERT_FALSE(sensor.Device().empty()) << "no pseudo-terminal";
  const fs::path recording = root_ / "recording.txt";
  ASSERT_EQ(Run(live, SampleKeys(live / "marker.txt"),
                "--signal serial:" + sensor.Device() + ",115200 --record " + recording.string()),
            0)
      << ReadFile(live / "stderr.txt") << ReadFile(live / "stdout.txt") << sensor.Trouble()
      << Failures(ReadFile(recording));

  const gdl::RawRun run = gdl::ParseRawData(ReadFile(live / "RawDat1.dat"));
  ASSERT_EQ(run.Counts.size(), 200u);
  EXPECT_GT(run.Counts[11], kBaseline + kRise * 0.8) << "the run starts at the rise";
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(run.Counts[i], kBaseline, 1) << i + 1;
  EXPECT_EQ(PointsOffTheCurve(run.Counts, sensor.Written()), std::vector<std::size_t>{});

  // The recording's own keys and clock replay it; no keys file.
  const fs::path replay = Folder("replay");
  ASSERT_EQ(Run(replay, "", "--clock fast --scenario " + recording.string()), 0)
      << ReadFile(replay / "stderr.txt");
  ExpectSameFiles(replay, live);

  // A recording of counts alone, as older versions made them, replays by its
  // keys file: the counts go to the conversions nearest their moments.
  const fs::path old_recording = root_ / "counts-alone.txt";
  std::ofstream(old_recording) << CountsAlone(ReadFile(recording));
  const fs::path old_replay = Folder("old-replay");
  ASSERT_EQ(Run(old_replay, SampleKeys(old_replay / "marker.txt"),
                "--clock fast --scenario " + old_recording.string()),
            0)
      << ReadFile(old_replay / "stderr.txt");
  const gdl::RawRun replayed = gdl::ParseRawData(ReadFile(old_replay / "RawDat1.dat"));
  ASSERT_EQ(replayed.Counts.size(), run.Counts.size());
  EXPECT_TRUE(std::equal(run.Counts.begin() + 10, run.Counts.end(), replayed.Counts.begin() + 10))
      << "the paced points";
}

// However the live clock went, the recording replays it: each of five live
// runs replays to its own files. Only files are compared, so a loaded
// machine makes no difference.
TEST_F(SensorSessionTest, EveryLiveRunReplaysToTheSameFiles) {
  for (int attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE("run " + std::to_string(attempt));
    const fs::path live = Folder("live-" + std::to_string(attempt));
    ScriptedSensor sensor(live / "marker.txt");
    ASSERT_FALSE(sensor.Device().empty()) << "no pseudo-terminal";
    const fs::path recording = root_ / ("recording-" + std::to_string(attempt) + ".txt");
    ASSERT_EQ(Run(live, SampleKeys(live / "marker.txt"),
                  "--signal serial:" + sensor.Device() + " --record " + recording.string()),
              0)
        << ReadFile(live / "stderr.txt") << sensor.Trouble();
    const fs::path replay = Folder("replay-" + std::to_string(attempt));
    ASSERT_EQ(Run(replay, "", "--clock fast --scenario " + recording.string()), 0)
        << ReadFile(replay / "stderr.txt");
    ExpectSameFiles(replay, live);
  }
}

// The driver's status codes take over: the scan stops at the failed
// conversion and IOKIL's error ends the program, as any conversion error
// does. The recording keeps every reading up to the hang-up.
TEST_F(SensorSessionTest, ASensorThatHangsUpDuringTheRunFailsItsConversions) {
  const fs::path live = Folder("hang-up");
  ScriptedSensor sensor(live / "marker.txt", 2);
  ASSERT_FALSE(sensor.Device().empty()) << "no pseudo-terminal";
  const fs::path recording = root_ / "recording.txt";
  const std::string keys = SampleKeys(live / "marker.txt");
  const std::string until_point = "until           200 \n";
  const std::string early_end =
      keys.substr(0, keys.find(until_point)) + "wait 6\nkey Esc\nuntil Select the action\n";
  EXPECT_EQ(Run(live, early_end,
                "--signal serial:" + sensor.Device() + " --record " + recording.string()),
            2)
      << ReadFile(live / "stderr.txt");
  EXPECT_NE(ReadFile(live / "stdout.txt").find("Error during IOKIL, status =-501"),
            std::string::npos)
      << ReadFile(live / "stdout.txt");
  const std::string recorded = ReadFile(recording);
  EXPECT_NE(recorded.find(" no reading\n"), std::string::npos);
  auto parsed = sim::ParseScenario(recorded);
  ASSERT_TRUE(std::holds_alternative<sim::Scenario>(parsed));
  const auto& counts = std::get<sim::Scenario>(parsed).replay;
  EXPECT_GT(*std::max_element(counts.begin(), counts.end()), kBaseline + kRise * 0.9)
      << "the rise before the hang-up is kept";

  // Its failed conversions fail again in the replay, which ends as the run did.
  const fs::path replay = Folder("hang-up-replay");
  EXPECT_EQ(Run(replay, "", "--clock fast --scenario " + recording.string()), 2)
      << ReadFile(replay / "stderr.txt");
  EXPECT_EQ(ReadFile(replay / "stdout.txt"), ReadFile(live / "stdout.txt"));
}

// On the fast clock the same holds of the simulated tube: recorded, replayed,
// the same files, their dates too when the replay is given no start.
TEST_F(SensorSessionTest, TheTubesRecordingReplaysToTheSameFiles) {
  const fs::path tube = Folder("tube");
  const fs::path recording = root_ / "tube-recording.txt";
  ASSERT_EQ(Run(tube, WholeSampleKeys(), "--record " + recording.string()), 0)
      << ReadFile(tube / "stderr.txt");
  const fs::path replay = Folder("tube-replay");
  ASSERT_EQ(Run(replay, "", "--scenario " + recording.string(), false), 0)
      << ReadFile(replay / "stderr.txt");
  for (const char* name : {"RawDat1.dat", "GDL.DAT", "GDL.NDX", "printer.prn"}) {
    EXPECT_EQ(ReadFile(replay / name), ReadFile(tube / name)) << name;
  }
}

TEST_F(SensorSessionTest, ARecordedStartThatIsNoDateIsNamedByItsLine) {
  const fs::path folder = Folder("bad-start");
  const fs::path scenario = root_ / "bad-start.txt";
  std::ofstream(scenario) << "seed 2\nstarted 2000-13-01T10:20:30\n";
  EXPECT_EQ(Run(folder, "line\n", "--scenario " + scenario.string(), false), 2);
  const std::string error = ReadFile(folder / "stderr.txt");
  EXPECT_NE(error.find("line 2: \"2000-13-01T10:20:30\" is not a date and time"), std::string::npos)
      << error;
}

TEST_F(SensorSessionTest, ARealSourceIsRefusedOnTheFastClockAndAMissingDeviceAtStartUp) {
  const fs::path folder = Folder("refused");
  EXPECT_EQ(Run(folder, "line\n", "--clock fast --signal serial:/dev/ttyUSB0"), 2);
  EXPECT_NE(ReadFile(folder / "stderr.txt").find("--clock fast"), std::string::npos);
  EXPECT_EQ(Run(folder, "line\n", "--signal serial:" + (root_ / "no-such-tty").string()), 2);
  const std::string error = ReadFile(folder / "stderr.txt");
  EXPECT_NE(error.find("no-such-tty: cannot open the serial device (No such file or directory)"),
            std::string::npos)
      << error;
  EXPECT_EQ(ReadFile(folder / "stdout.txt"), "") << "the program did not start";
  EXPECT_EQ(Run(folder, "line\n", "--signal serial:"), 2);
  EXPECT_EQ(Run(folder, "line\n", "--signal sigrok:demo,volume=11"), 2);
}

}  // namespace
