// Runs the sim's text fuzz target without libFuzzer: on the files named on
// the command line, or on a fixed, seeded set of inputs built from the
// settings and keys the texts hold, some of them mutated byte by byte.
#include <random>
#include <string>
#include <vector>

#include "sim/tests/text_fuzz_target.h"
#include "tests/seeded_fuzz_driver.h"

namespace {

constexpr unsigned kSeed = 20261231;
constexpr int kInputs = 20000;

class InputGenerator {
 public:
  explicit InputGenerator(unsigned seed) : random_(seed) {}

  std::string Input() {
    std::string input;
    for (int line = Pick(0, 6); line > 0; --line) input += RezaLine() + OneOf(kEnds);
    input += '\0';
    for (int line = Pick(0, 10); line > 0; --line) input += ScenarioLine() + "\n";
    input += '\0';
    for (int byte = Pick(0, 200); byte > 0; --byte) input += static_cast<char>(Pick(0, 255));
    if (Pick(1, 3) == 1) {
      for (int flips = Pick(1, 8); flips > 0 && !input.empty(); --flips) {
        input[static_cast<std::size_t>(Pick(0, static_cast<int>(input.size()) - 1))] =
            static_cast<char>(Pick(0, 255));
      }
    }
    return input;
  }

 private:
  inline static const std::vector<std::string> kEnds = {"\n", "\r\n", "\r", "\x1A", ""};
  inline static const std::vector<std::string> kNumbers = {
      "0",    "1",     "2",  "5",   "7",   "9",   "10",  "15",     "16",    "FF",    "300", "FFF8",
      "FFFF", "65536", "-1", "1e9", "nan", "inf", "3.5", "-32768", "32767", "40000", "",    "x"};
  inline static const std::vector<std::string> kTypes = {
      "00", "05", "10", "13", "70", "80", "81", "82", "90", "91", "92", "93", "94", "95",
      "96", "B0", "C0", "C1", "C8", "C9", "D0", "E0", "E2", "E8", "EA", "F0", "F1", "A2"};
  inline static const std::vector<std::string> kSettings = {"baseline",
                                                            "rise",
                                                            "noise",
                                                            "reference-noise",
                                                            "drift",
                                                            "spikes",
                                                            "introduce",
                                                            "delay-factor",
                                                            "coarse",
                                                            "classes",
                                                            "fines-end",
                                                            "channel",
                                                            "pacer",
                                                            "seed",
                                                            "fault",
                                                            "replay",
                                                            "end",
                                                            "at",
                                                            "run",
                                                            "device",
                                                            "conversion-error",
                                                            "overrun",
                                                            "host-error",
                                                            "board-error",
                                                            "never-ready",
                                                            "manual",
                                                            "after",
                                                            "#"};

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  const std::string& OneOf(const std::vector<std::string>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }

  std::string RezaLine() {
    std::string line = OneOf(kNumbers);
    line += " \\T=" + OneOf(kTypes) + " \\B=" + (Pick(0, 1) ? "300" : OneOf(kNumbers));
    if (Pick(0, 1)) line += " \\V=" + OneOf(kNumbers);
    if (Pick(0, 2) == 0) line += " \\H=" + OneOf(kNumbers);
    return line;
  }

  std::string ScenarioLine() {
    std::string line = OneOf(kSettings);
    for (int word = Pick(0, 12); word > 0; --word) {
      line += " " + (Pick(0, 2) ? OneOf(kNumbers) : OneOf(kSettings));
    }
    return line;
  }

  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  InputGenerator generator(kSeed);
  return gdl::testing::RunSeededFuzz(argc, argv, sim::testing::RunTextFuzzInput, kInputs,
                                     [&] { return generator.Input(); });
}
