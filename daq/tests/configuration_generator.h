// Configuration files for fuzzing: built from the keys, numbers and line
// rules of REZA.DAT, a few of them then mutated byte by byte. A seed gives the
// same files every time.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace daq_test {

class ConfigurationGenerator {
 public:
  explicit ConfigurationGenerator(unsigned seed) : random_(seed) {}

  std::string File() {
    std::string file;
    const int lines = Pick(0, 8);
    for (int i = 0; i < lines; ++i) file += Line() + Terminator();
    if (Chance(10)) file.insert(Pick(0, static_cast<int>(file.size())), 1, '\x1A');
    return Chance(3) ? Mutated(file) : file;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int one_in) { return Pick(1, one_in) == 1; }
  template <typename T>
  const T& OneOf(const std::vector<T>& items) {
    return items[Pick(0, static_cast<int>(items.size()) - 1)];
  }

  std::string Number() {
    static const std::vector<std::string> special = {
        "0",  "1",    "2",    "3",     "5",     "7",     "8",     "9",     "10",    "15", "16",
        "FF", "fF",   "100",  "300",   "FFFF",  "10000", "65535", "65536", "99999", "1A", "-1",
        "",   "7FFF", "8000", "32767", "32768", "40000", "E0",    "F1",    "80",    "70", "00"};
    if (Chance(2)) return OneOf(special);
    std::string digits;
    const int length = Pick(1, 7);
    for (int i = 0; i < length; ++i) digits += "0123456789ABCDEFabcdefXz"[Pick(0, 23)];
    return digits;
  }

  std::string Key() {
    static const std::vector<char> letters = {'B', 'T', 'V', 'H', 'D', 'b', 't', 'v', 'Q', '\\'};
    static const std::vector<char> separators = {'=', ':', ' ', '\\', 'T', '\r'};
    std::string key = "\\";
    if (Chance(20)) return key;  // a backslash at the end of the line
    key += OneOf(letters);
    if (Chance(20)) return key;
    key += OneOf(separators);
    return key + Number();
  }

  std::string Line() {
    if (Chance(8)) return Chance(2) ? "; " + Number() : "";
    std::string line = std::string(Pick(0, 3), Chance(2) ? ' ' : '\t') + Number();
    const int keys = Pick(0, 7);
    for (int i = 0; i < keys; ++i) line += std::string(Pick(0, 2), ' ') + Key();
    if (Chance(12)) line += std::string(Pick(60, 140), ' ') + Key();  // beyond 96 characters
    return line;
  }

  std::string Terminator() {
    static const std::vector<std::string> endings = {"\r\n", "\n", "\r", "\n\r", "", "\r\r\n"};
    return OneOf(endings);
  }

  std::string Mutated(std::string file) {
    const int edits = Pick(1, 6);
    for (int i = 0; i < edits; ++i) {
      const int at = Pick(0, static_cast<int>(file.size()));
      const char byte = static_cast<char>(Pick(0, 255));
      switch (Pick(0, 2)) {
        case 0:
          file.insert(file.begin() + at, byte);
          break;
        case 1:
          if (at < static_cast<int>(file.size())) file[at] = byte;
          break;
        default:
          if (at < static_cast<int>(file.size())) file.erase(file.begin() + at);
          break;
      }
    }
    return file;
  }

  std::mt19937 random_;
};

}  // namespace daq_test
