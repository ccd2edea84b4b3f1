// The floor of a whole sample: a process that starts, does the arithmetic of
// the run's points and writes the same files with the same bytes as the
// program, each at once, and prints the final screen. What the program costs
// beyond this is its own work.
//   gdl-floor GOLDEN_OUTPUT_FOLDER FOLDER
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gdl-floor GOLDEN_OUTPUT_FOLDER FOLDER\n";
    return 2;
  }
  const fs::path golden = argv[1], folder = argv[2];
  double sum = 0;
  for (const auto& entry : fs::directory_iterator(golden)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string name = entry.path().filename();
    if (name == "screen.txt") {
      std::cout << bytes.str();
      continue;
    }
    if (name.starts_with("RawDat")) {
      std::istringstream points(bytes.str());
      std::string line;
      while (std::getline(points, line)) sum += std::atof(line.c_str());
    }
    // The printer's file grows; the others are written whole.
    std::ofstream out(folder / name,
                      std::ios::binary | (name == "printer.prn" ? std::ios::app : std::ios::trunc));
    out << bytes.str();
    if (!out) return 1;
  }
  std::fprintf(stderr, "%s", sum < 0 ? "negative\n" : "");
  return 0;
}
