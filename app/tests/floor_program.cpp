// The floor of a whole sample: a process that starts, does the arithmetic of
// the run's points and writes the same files with the same bytes as the
// program, each at once and with as many syncs (a whole file beside the old
// one, synced and renamed over it, then the folder synced; GDL.NDX made so
// first, then GDL.DAT's record synced with the folder that gained it, then
// GDL.NDX's index record and its count, each synced; the save's journal
// written so before them and removed after them with a folder sync; the
// lock file written and never synced), and prints the final screen. What
// the program costs beyond this is its own work. With --version it is the
// plain floor of a command: start, print a line, end.
//   gdl-floor GOLDEN_OUTPUT_FOLDER FOLDER
//   gdl-floor --version
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

bool WriteSynced(const fs::path& path, const std::string& bytes, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && written && synced;
}

bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// A whole file beside the old one, synced, renamed over it, the folder synced.
bool ReplaceSynced(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path beside = folder / (name + ".new");
  return WriteSynced(beside, bytes, O_TRUNC) &&
         ::rename(beside.c_str(), (folder / name).c_str()) == 0 && SyncFolder(folder);
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "gdl-floor 1\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: gdl-floor GOLDEN_OUTPUT_FOLDER FOLDER\n";
    return 2;
  }
  const fs::path golden = argv[1], folder = argv[2];
  // A journal of the size the program's is.
  const std::string journal = "GDL save journal\r\ncount 0\r\nslot 1\r\nring 0\r\nlab AB123\r\n";
  if (!ReplaceSynced(folder, "GDL.JNL", journal)) return 1;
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
    bool done = false;
    if (name == "printer.prn" || name == "GDL.LCK") {
      // The printer's file grows and the lock file holds the holder's
      // process number: neither is synced.
      std::ofstream out(folder / name, std::ios::binary | std::ios::app);
      out << bytes.str();
      done = static_cast<bool>(out);
    } else if (name == "GDL.DAT") {
      done = WriteSynced(folder / name, bytes.str(), O_TRUNC) && SyncFolder(folder);
    } else if (name == "GDL.NDX") {
      done = ReplaceSynced(folder, name, bytes.str()) &&
             WriteSynced(folder / name, bytes.str(), 0) &&
             WriteSynced(folder / name, bytes.str(), 0);
    } else {
      done = ReplaceSynced(folder, name, bytes.str());
    }
    if (!done) return 1;
  }
  if (::unlink((folder / "GDL.JNL").c_str()) != 0 || !SyncFolder(folder)) return 1;
  std::fprintf(stderr, "%s", sum < 0 ? "negative\n" : "");
  return 0;
}
