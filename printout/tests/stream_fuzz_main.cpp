// Runs the printout fuzz target without libFuzzer: on the files named on the
// command line, or on a fixed, seeded set of streams built from the
// printer's commands and random bytes, some of them cut short or mutated.
#include <random>
#include <string>

#include "printout/tests/stream_fuzz_target.h"
#include "tests/seeded_fuzz_driver.h"

namespace {

constexpr unsigned kSeed = 20261231;
constexpr int kInputs = 8000;

class StreamGenerator {
 public:
  explicit StreamGenerator(unsigned seed) : random_(seed) {}

  std::string Stream() {
    std::string stream;
    for (int piece = Pick(0, 60); piece > 0; --piece) stream += Piece();
    if (Pick(1, 3) == 1 && !stream.empty()) {
      stream.resize(static_cast<std::size_t>(Pick(0, static_cast<int>(stream.size()))));
    }
    if (Pick(1, 3) == 1) {
      for (int flips = Pick(1, 6); flips > 0 && !stream.empty(); --flips) {
        stream[static_cast<std::size_t>(Pick(0, static_cast<int>(stream.size()) - 1))] = Byte();
      }
    }
    return stream;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  char Byte() { return static_cast<char>(Pick(0, 255)); }

  std::string Piece() {
    const std::string esc = "\x1b";
    switch (Pick(0, 9)) {
      case 0:
        return "Lab Number AB123\r\n";
      case 1:
        return std::string(static_cast<std::size_t>(Pick(1, 90)), '\n');
      case 2:
        return "\f" + esc + "@";
      case 3: {
        static const std::string kImages = "KLYZ";
        std::string image = esc + kImages[static_cast<std::size_t>(Pick(0, 3))];
        const int columns = Pick(0, 700);
        image += static_cast<char>(columns % 256);
        image += static_cast<char>(columns / 256);
        for (int column = 0; column < columns; ++column) image += Byte();
        return image + "\r\n";
      }
      case 4: {
        std::string image = esc + (Pick(0, 1) ? "*" : "^") + static_cast<char>(Pick(0, 40));
        const int columns = Pick(0, 300);
        image += static_cast<char>(columns % 256);
        image += static_cast<char>(columns / 256);
        for (int byte = Pick(0, 3 * columns); byte > 0; --byte) image += Byte();
        return image;
      }
      case 5: {
        static const std::string kSpacing = "0123A@CJ";
        return esc + kSpacing[static_cast<std::size_t>(Pick(0, 7))] + Byte() + Byte();
      }
      case 6:
        return esc + Byte() + Byte() + Byte();
      case 7:
        return std::string("\t\b\r ") + Byte();
      case 8: {
        std::string text;
        for (int byte = Pick(1, 120); byte > 0; --byte) text += static_cast<char>(Pick(32, 255));
        return text;
      }
      default: {
        std::string bytes;
        for (int byte = Pick(1, 64); byte > 0; --byte) bytes += Byte();
        return bytes;
      }
    }
  }

  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  StreamGenerator generator(kSeed);
  return gdl::testing::RunSeededFuzz(argc, argv, printout::testing::RunStreamFuzzInput, kInputs,
                                     [&] { return generator.Stream(); });
}
