#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform {

namespace {

// The process id the exclusive holder wrote; empty when there is none (the
// holders are readers, or the holder is between taking and writing).
std::string WrittenHolder(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return "";
  std::string pid(text, static_cast<std::size_t>(got));
  pid.erase(pid.find_last_not_of("\r\n ") + 1);
  if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "";
  return pid;
}

// The process the system names as holding the file's exclusive lock, from
// /proc/locks ("1: FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF"); empty
// where the system does not say.
std::string LockingProcess(int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return "";
  std::ifstream locks("/proc/locks");
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, access, pid, where;
    if (!(fields >> number >> kind >> advisory >> access >> pid >> where)) continue;
    if (kind == "FLOCK" && access == "WRITE" && where == device &&
        pid.find_first_not_of("0123456789") == std::string::npos)
      return pid;
  }
  return "";
}

// The system says who holds the lock; failing that, a holder that has just
// taken it writes its id a moment later (readers holding it shared write none).
std::string HolderOf(int fd) {
  if (std::string pid = LockingProcess(fd); !pid.empty()) return pid;
  constexpr int kLooks = 50;
  constexpr auto kBetweenLooks = std::chrono::milliseconds(2);
  for (int look = 1;; ++look) {
    std::string pid = WrittenHolder(fd);
    if (!pid.empty() || look == kLooks) return pid;
    std::this_thread::sleep_for(kBetweenLooks);
  }
}

// An exclusive holder's id replaces whatever a killed holder left.
void WriteHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, Mode mode, std::string& refusal) {
  const auto path = folder / std::string(FolderLockFile);
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  bool writable = fd_ >= 0;
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == EACCES || errno == EROFS || errno == EPERM || errno == ENOENT) return;
    refusal = path.filename().string() + ": " + std::strerror(errno);
    return;
  }
  const auto take = [this](int operation) {
    while (::flock(fd_, operation | LOCK_NB) != 0)
      if (errno != EINTR) return false;
    return true;
  };
  if (mode == Mode::Exclusive) {
    held_ = take(LOCK_EX);
    exclusive_ = held_;
  } else if (take(LOCK_EX)) {
    // Alone in the folder: a process id left by a killed holder goes, so
    // that nobody refused later names a process that is gone.
    if (writable) (void)!::ftruncate(fd_, 0);
    held_ = take(LOCK_SH);
  } else {
    held_ = take(LOCK_SH);
  }
  std::string pid;
  if (!held_) pid = HolderOf(fd_);
  // Nobody named: the holder ended while it was looked for, and the folder is free.
  if (!held_ && pid.empty()) {
    held_ = take(mode == Mode::Exclusive ? LOCK_EX : LOCK_SH);
    exclusive_ = held_ && mode == Mode::Exclusive;
  }
  if (!held_) {
    refusal = "folder " + folder.string() + " is in use by " +
              (pid.empty() ? std::string("another process") : "process " + pid);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (exclusive_ && writable) WriteHolder(fd_);
}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  if (exclusive_) (void)!::ftruncate(fd_, 0);
  ::close(fd_);
}

}  // namespace platform
