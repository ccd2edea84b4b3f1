#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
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

// A holder that has just taken the lock writes its id a moment later; readers
// holding it shared write none.
std::string HolderOf(int fd) {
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
  if (!held_) {
    const std::string pid = HolderOf(fd_);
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
