#include "signals/signal_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/status_notes.h"

namespace signals {

namespace {

constexpr std::string_view kEnd = "end\n";

std::string_view FirstWord(std::string_view line) {
  const auto start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find_first_of(" \t\r#"));
}

// Seconds on the emulated clock to the nanosecond.
std::string Moment(sim::Nanoseconds time) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 ".%09" PRId64, time / sim::kSecond,
                time % sim::kSecond);
  return text;
}

}  // namespace

std::string WithoutReplay(std::string_view scenario_text) {
  std::string kept;
  bool in_replay = false;
  while (!scenario_text.empty()) {
    const auto end = scenario_text.find('\n');
    const std::string_view line = scenario_text.substr(0, end);
    scenario_text.remove_prefix(end == std::string_view::npos ? scenario_text.size() : end + 1);
    const std::string_view word = FirstWord(line);
    if (in_replay) {
      in_replay = word != "end";
    } else if (word == "replay") {
      in_replay = true;
    } else {
      kept.append(line);
      kept += '\n';
    }
  }
  return kept;
}

std::unique_ptr<SignalRecorder> SignalRecorder::Create(
    const std::filesystem::path& path, const std::string& source_name, std::string_view settings,
    sim::ClockPolicy clock, std::string_view started, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write the recording " + path.string() + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::unique_ptr<SignalRecorder> recorder(new SignalRecorder(fd, path));
  std::string head = "# Channel 0 of " + source_name +
                     " as the board converted it: seconds on the emulated clock, counts;\n"
                     "# the clock's own moments and the inputs between them.\n"
                     "# Replay: gdl --scenario " +
                     path.filename().string() + " --clock fast\n";
  head += settings;
  head += "started ";
  head += started;
  head += clock == sim::ClockPolicy::Live ? "\nrecorded-clock live\n" : "\nrecorded-clock fast\n";
  head += "replay\n";
  if (!recorder->Append(head)) {
    error = "cannot write the recording " + path.string() + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return recorder;
}

SignalRecorder::~SignalRecorder() {
  close(fd_);
}

void SignalRecorder::Record(sim::Nanoseconds time, std::optional<std::int16_t> counts) {
  if (counts) {
    AppendLine(Moment(time) + " " + std::to_string(*counts) + "\n");
  } else {
    AppendLine(Moment(time) + " none # no reading\n");
  }
}

void SignalRecorder::RecordClock(sim::Nanoseconds moment) {
  AppendLine(Moment(moment) + " clock\n");
}

void SignalRecorder::RecordInput(const sim::RecordedInput& input) {
  AppendLine(Moment(input.time) + " " + sim::InputText(input) + "\n");
}

void SignalRecorder::AppendLine(const std::string& line) {
  if (failed_) return;
  // Written at once, a crash of the program keeps every line. No sync to
  // the disk here: on the live clock a conversion that waits for the disk
  // holds the machine up, and the board's next conversion finds the last
  // result unread.
  if (!Append(line)) {
    failed_ = true;
    platform::Notes().Post(
        "record", "recording " + path_.filename().string() + " stopped: " + std::strerror(errno));
  }
}

// Writes `lines` over the closing "end" and a new "end" after them, in one
// write, so the file on disk is a whole scenario after every conversion.
bool SignalRecorder::Append(const std::string& lines) {
  const std::string text = lines + std::string(kEnd);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote =
        pwrite(fd_, text.data() + done, text.size() - done, end_ + static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  end_ += static_cast<off_t>(lines.size());
  return true;
}

}  // namespace signals
