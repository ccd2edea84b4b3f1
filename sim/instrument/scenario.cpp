/*
 * Reads a scenario's text into a Scenario, or gives the first error with its line number.
 * ForEachLine numbers the lines, Words splits them, and ParseScenario sends each to a LineParser
 * for settings or, between "replay" and "end", to ReplayLine. Both write straight into the
 * scenario, so a failing line may leave it half changed; the error is then returned in its place.
 * The words are views into the text, which must outlive the parsing. ParseRecordedSignal uses the
 * same helpers for a plain list of counts.
 */
#include "sim/instrument/scenario.h"

#include <charconv>
#include <cmath>
#include <numeric>

namespace sim {

namespace {

constexpr double kMaxPacerHertz = 100000;
constexpr int kMaxDelayFactor = 1000;

// Gives the shortest text that reads back as the same value, so 1000000 shows as 1e+06. That form
// of a double fits well within 32 characters, which is why the result's error is not tested.
std::string Shown(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A word in double quotes. Appending to one string keeps GCC 12 at -O3 from
// a false -Wrestrict on "literal" + std::string temporaries.
std::string Quoted(std::string_view word) {
  std::string text;
  text.reserve(word.size() + 2);
  text += '"';
  text += word;
  text += '"';
  return text;
}

// A line holding just a comment has no words and so counts as blank. A carriage return separates
// like a space, so CR LF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::optional<double> Number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // std::from_chars also reads "inf" and "nan", and a NaN would pass the range test in Real, as
  // both comparisons with it are false. It stops at the first character that does not fit, so the
  // end test is what refuses "5x".
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// No fraction, exponent or leading plus sign is taken: "1.0" and "+5" give nothing, and neither
// does a value too large for long.
std::optional<long> WholeNumber(std::string_view word) {
  long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Checked as a long before narrowing, so 40000 is refused instead of wrapping to -25536.
std::optional<std::int16_t> Count(std::string_view word) {
  const auto value = WholeNumber(word);
  if (!value || *value < -32768 || *value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

// Applies one setting line to the scenario. The words must not be empty, as the first is read as
// the key without a test; ParseScenario skips blank lines beforehand. An empty optional means
// success throughout.
class LineParser {
 public:
  LineParser(Scenario& scenario, int line, std::vector<std::string_view> words)
      : scenario_(scenario), line_(line), words_(std::move(words)) {}

  std::optional<ScenarioError> Parse();

 private:
  ScenarioError Error(std::string message) const {
    return ScenarioError{line_, std::move(message)};
  }
  std::optional<ScenarioError> Arguments(std::size_t count) const;
  // A real number in [low, high] from word `index`, or an error.
  std::optional<ScenarioError> Real(std::size_t index, double low, double high, double& into) const;
  std::optional<ScenarioError> ParseFault();

  Scenario& scenario_;
  int line_;
  std::vector<std::string_view> words_;
};

std::optional<ScenarioError> LineParser::Arguments(std::size_t count) const {
  // The key counts as a word: "channel 3 4096" has three words for two values. Passing this test
  // makes the callers' later indexes valid.
  if (words_.size() == count + 1) return std::nullopt;
  return Error(Quoted(words_[0]) + " takes " + std::to_string(count) +
               (count == 1 ? " value" : " values"));
}

std::optional<ScenarioError> LineParser::Real(std::size_t index, double low, double high,
                                              double& into) const {
  const auto value = Number(words_[index]);
  if (!value || *value < low || *value > high) {
    return Error(Quoted(words_[index]) + " is not a number from " + Shown(low) + " to " +
                 Shown(high));
  }
  into = *value;
  return std::nullopt;
}

std::optional<ScenarioError> LineParser::Parse() {
  const std::string_view key = words_[0];
  constexpr double kCounts = 65535;
  // The settings of one number share the argument check, and the pacer is what remains after the
  // others have returned. A key added here needs its own line below, or its value would be stored
  // as the pacer's rate.
  if (key == "baseline" || key == "rise" || key == "noise" || key == "reference-noise" ||
      key == "drift" || key == "coarse" || key == "fines-end" || key == "pacer") {
    if (auto error = Arguments(1)) return error;
    if (key == "baseline") return Real(1, -32768, 32767, scenario_.baseline);
    if (key == "rise") return Real(1, -kCounts, kCounts, scenario_.rise);
    if (key == "noise") return Real(1, 0, kCounts, scenario_.noise);
    if (key == "reference-noise") return Real(1, 0, kCounts, scenario_.reference_noise);
    if (key == "drift") return Real(1, -kCounts, kCounts, scenario_.drift);
    if (key == "coarse") return Real(1, 0, 100, scenario_.coarse);
    if (key == "fines-end") return Real(1, 0, 1e6, scenario_.fines_end);
    if (auto error = Real(1, 0, kMaxPacerHertz, scenario_.pacer_hertz)) return error;
    // Real allows its lower limit, so a rate of exactly 0 passes it and is refused here.
    if (scenario_.pacer_hertz <= 0) return Error("the pacer needs a rate above 0");
    return std::nullopt;
  }
  if (key == "spikes") {
    if (auto error = Arguments(2)) return error;
    if (auto error = Real(1, 0, 60000, scenario_.spikes_per_minute)) return error;
    return Real(2, 0, kCounts, scenario_.spike_depth);
  }
  if (key == "introduce") {
    if (words_.size() == 2 && words_[1] == "manual") {
      // An empty introduce_after stands for manual introduction and undoes an earlier "introduce
      // after".
      scenario_.introduce_after.reset();
      return std::nullopt;
    }
    if (words_.size() != 3 || words_[1] != "after") {
      return Error("write \"introduce after SECONDS\" or \"introduce manual\"");
    }
    double seconds = 0;
    if (auto error = Real(2, 0, 1e6, seconds)) return error;
    scenario_.introduce_after = seconds;
    return std::nullopt;
  }
  if (key == "delay-factor") {
    if (auto error = Arguments(1)) return error;
    const auto value = WholeNumber(words_[1]);
    if (!value || *value < 0 || *value > kMaxDelayFactor) {
      return Error("the delay factor is a whole number from 0 to " +
                   std::to_string(kMaxDelayFactor));
    }
    scenario_.delay_factor = static_cast<int>(*value);
    return std::nullopt;
  }
  if (key == "classes") {
    if (auto error = Arguments(Scenario::kClasses)) return error;
    for (int k = 0; k < Scenario::kClasses; ++k) {
      if (auto error = Real(static_cast<std::size_t>(k) + 1, 0, 100, scenario_.classes[k])) {
        return error;
      }
    }
    const double total = std::accumulate(scenario_.classes.begin(), scenario_.classes.end(), 0.0);
    // The small allowance lets percentages meant to make 100 pass when their binary fractions add
    // up to slightly more. A total below 100 is accepted.
    if (total > 100 + 1e-9) return Error("the class percentages add up to more than 100");
    return std::nullopt;
  }
  if (key == "channel") {
    if (auto error = Arguments(2)) return error;
    const auto channel = WholeNumber(words_[1]);
    if (!channel || *channel < 1 || *channel >= Scenario::kChannels) {
      return Error("the channel is a number from 1 to " + std::to_string(Scenario::kChannels - 1));
    }
    const auto level = Count(words_[2]);
    if (!level) return Error("the level is a count from -32768 to 32767");
    scenario_.levels[static_cast<std::size_t>(*channel)] = *level;
    return std::nullopt;
  }
  if (key == "seed") {
    if (auto error = Arguments(1)) return error;
    const auto value = WholeNumber(words_[1]);
    if (!value || *value < 0) return Error("the seed is a whole number from 0");
    scenario_.seed = static_cast<std::uint64_t>(*value);
    return std::nullopt;
  }
  if (key == "started") {
    if (auto error = Arguments(1)) return error;
    scenario_.started = words_[1];
    scenario_.started_line = line_;
    return std::nullopt;
  }
  if (key == "recorded-clock") {
    if (words_.size() != 2 || (words_[1] != "live" && words_[1] != "fast")) {
      return Error("write \"recorded-clock live\" or \"recorded-clock fast\"");
    }
    scenario_.recorded_clock = words_[1] == "live" ? ClockPolicy::Live : ClockPolicy::Fast;
    return std::nullopt;
  }
  if (key == "fault") return ParseFault();
  return Error("unknown setting \"" + std::string(key) + "\"");
}

// fault KIND [CODE] (at|run) N [device D]
std::optional<ScenarioError> LineParser::ParseFault() {
  // The words are taken from left to right, with at as the cursor. For "fault board-error 3 at 100
  // device 1" it steps from 1 to 7, the number of words, leaving code 3, conversion 100 and device
  // 1.
  Fault fault;
  std::size_t at = 1;
  // Past the end this gives an empty word, which matches no keyword and is no number, so a line
  // that stops too soon ends in an error message.
  const auto word = [&]() -> std::string_view { return at < words_.size() ? words_[at] : ""; };
  const std::string_view kind = word();
  ++at;
  if (kind == "conversion-error") {
    fault.kind = FaultKind::ConversionError;
  } else if (kind == "overrun") {
    fault.kind = FaultKind::Overrun;
  } else if (kind == "host-error") {
    fault.kind = FaultKind::HostError;
  } else if (kind == "never-ready") {
    fault.kind = FaultKind::NeverReady;
  } else if (kind == "board-error") {
    fault.kind = FaultKind::BoardError;
    const auto code = WholeNumber(word());
    if (!code || *code < 1 || *code > 15) return Error("a board error code is from 1 to 15");
    fault.code = static_cast<int>(*code);
    ++at;
  } else {
    return Error("unknown fault \"" + std::string(kind) +
                 "\"; faults are conversion-error, overrun, host-error, board-error, never-ready");
  }
  if (word() != "at" && word() != "run")
    return Error("write \"at N\" or \"run N\" after the fault");
  fault.in_run = word() == "run";
  ++at;
  const auto conversion = WholeNumber(word());
  if (!conversion || *conversion < 1) return Error("the conversion is a whole number from 1");
  fault.at = *conversion;
  ++at;
  if (word() == "device") {
    ++at;
    const auto device = WholeNumber(word());
    if (!device || *device < -32768 || *device > 32767) return Error("the device is a number");
    fault.device = static_cast<int>(*device);
    ++at;
  }
  if (at != words_.size()) return Error("unexpected \"" + std::string(word()) + "\"");
  // Faults add up over the lines, where a repeated plain setting replaces the earlier value.
  scenario_.faults.push_back(fault);
  return std::nullopt;
}

std::optional<Nanoseconds> Last(const std::vector<Nanoseconds>& times) {
  if (times.empty()) return std::nullopt;
  return times.back();
}

// Whether the block has taken the timed form. The replay list is left out, as both forms fill it.
bool Timed(const Scenario& scenario) {
  return !scenario.replay_times.empty() || !scenario.replay_clock.empty() ||
         !scenario.replay_failures.empty() || !scenario.replay_inputs.empty();
}

// The moment that starts a timed line, or an error; the moments of one
// kind (counts, failed conversions, the clock, inputs) never go back.
std::variant<Nanoseconds, ScenarioError> LineTime(std::string_view word, int number,
                                                  std::optional<Nanoseconds> last) {
  const auto seconds = Number(word);
  constexpr double kLatest = 1e9;  // seconds; far beyond any session, within the clock's range
  if (!seconds || *seconds < 0 || *seconds > kLatest) {
    return ScenarioError{number, "a recorded time is in seconds from 0"};
  }
  // Rounded, as a decimal fraction times 1e9 can land just below the whole nanosecond and a cast
  // would then lose one. The latest time gives 1e18, within the 9.2e18 or so that 64 signed bits
  // hold.
  const auto time = static_cast<Nanoseconds>(std::llround(*seconds * 1e9));
  if (last && time < *last) {
    return ScenarioError{number, "the recorded times go back"};
  }
  return time;
}

// One line of a replay block: COUNT, or for a timed recording SECONDS
// followed by a count, "none", "clock" or an input; a block keeps to one of
// the two forms.
std::optional<ScenarioError> ReplayLine(Scenario& scenario, int number,
                                        const std::vector<std::string_view>& words) {
  const bool timed = words.size() >= 2;
  // The block's first line settles the form. After "0.5 120" a line "121" is refused, and after
  // "120" so is "0.5 121".
  if ((!scenario.replay.empty() || Timed(scenario)) && timed != Timed(scenario)) {
    return ScenarioError{number,
                         "a replay block holds counts alone or times with counts, not both"};
  }
  const std::vector<std::string_view> rest(words.begin() + (timed ? 1 : 0), words.end());
  // A single word after the time is taken for a count unless it is one of these three, so a
  // misspelt one gets the message about counts.
  const bool counted =
      rest.size() == 1 && rest[0] != "clock" && rest[0] != "none" && rest[0] != "introduce";
  if (!timed || counted) {
    const auto count = Count(rest.back());
    if (!count) {
      return ScenarioError{number, "a recorded count is a whole number from -32768 to 32767"};
    }
    if (timed) {
      // The count was checked above and the time is checked here, before either list grows, so in
      // a timed block replay and replay_times keep the same length and pair up by index.
      auto time = LineTime(words[0], number, Last(scenario.replay_times));
      if (auto* error = std::get_if<ScenarioError>(&time)) return *error;
      scenario.replay_times.push_back(std::get<Nanoseconds>(time));
    }
    scenario.replay.push_back(*count);
    return std::nullopt;
  }
  if ((rest[0] == "clock" || rest[0] == "none") && rest.size() == 1) {
    // Each list keeps its own order of times, so a clock line may be earlier than the failed
    // conversion written before it.
    auto& moments = rest[0] == "clock" ? scenario.replay_clock : scenario.replay_failures;
    auto time = LineTime(words[0], number, Last(moments));
    if (auto* error = std::get_if<ScenarioError>(&time)) return *error;
    moments.push_back(std::get<Nanoseconds>(time));
    return std::nullopt;
  }
  // For "1.5 key 0 59 after 2" ParseInput sees the words from "key" on and gives the bytes 0 and
  // 59 with pass 2; the time, 1500000000, is filled in below.
  auto input = ParseInput(rest);
  if (!input) {
    return ScenarioError{
        number,
        "after its time a recorded line holds a recorded count, \"none\", \"clock\" or an "
        "input: key BYTE [BYTE], mouse DX DY, button down|up, introduce"};
  }
  auto time = LineTime(words[0], number,
                       scenario.replay_inputs.empty()
                           ? std::nullopt
                           : std::optional<Nanoseconds>(scenario.replay_inputs.back().time));
  if (auto* error = std::get_if<ScenarioError>(&time)) return *error;
  input->time = std::get<Nanoseconds>(time);
  scenario.replay_inputs.push_back(std::move(*input));
  return std::nullopt;
}

// Calls visit with each line and its number, counted from 1, until visit returns false. Empty
// text, or text ending in a newline, yields an empty last line, which both callers skip as blank.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  int number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    ++number;
    if (!visit(number, text.substr(at, end - at))) return;
    at = end + 1;
  }
}

}  // namespace

std::array<std::int16_t, Scenario::kChannels> Scenario::DefaultLevels() {
  // Reference voltages of 1.25 V steps on channels 1 to 7.
  std::array<std::int16_t, kChannels> levels{};
  for (int channel = 1; channel <= 7; ++channel) {
    levels[static_cast<std::size_t>(channel)] = static_cast<std::int16_t>(channel * 4096);
  }
  return levels;
}

std::variant<Scenario, ScenarioError> ParseScenario(std::string_view text) {
  Scenario scenario;
  std::optional<ScenarioError> failure;
  bool in_replay = false;
  int replay_line = 0;
  ForEachLine(text, [&](int number, std::string_view line) {
    const auto words = Words(line);
    if (words.empty()) return true;
    if (in_replay) {
      if (words.size() == 1 && words[0] == "end") {
        in_replay = false;
        return true;
      }
      if (auto error = ReplayLine(scenario, number, words)) {
        failure = std::move(error);
        return false;
      }
      return true;
    }
    if (words[0] == "replay") {
      if (words.size() != 1) {
        failure = ScenarioError{number, "\"replay\" stands alone; the counts follow, then \"end\""};
        return false;
      }
      in_replay = true;
      replay_line = number;
      // A second block replaces the first. Clearing all five lists also lets it use the other
      // form, as ReplayLine judges the form by what they hold.
      scenario.replay.clear();
      scenario.replay_times.clear();
      scenario.replay_clock.clear();
      scenario.replay_failures.clear();
      scenario.replay_inputs.clear();
      return true;
    }
    failure = LineParser(scenario, number, words).Parse();
    return !failure;
  });
  if (failure) return *failure;
  if (in_replay) return ScenarioError{replay_line, "\"replay\" has no \"end\""};
  return scenario;
}

// A line with more than one word fails like a word that is no count. Text with no counts gives an
// empty list and no error.
std::variant<std::vector<std::int16_t>, ScenarioError> ParseRecordedSignal(std::string_view text) {
  std::vector<std::int16_t> counts;
  std::optional<ScenarioError> failure;
  ForEachLine(text, [&](int number, std::string_view line) {
    const auto words = Words(line);
    if (words.empty()) return true;
    const auto count = words.size() == 1 ? Count(words[0]) : std::nullopt;
    if (!count) {
      failure = ScenarioError{number, "a recorded count is a whole number from -32768 to 32767"};
      return false;
    }
    counts.push_back(*count);
    return true;
  });
  if (failure) return *failure;
  return counts;
}

}  // namespace sim
