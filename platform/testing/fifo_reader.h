// Destinations that are not regular files, for commands that write into
// them. Reads what a command writes into a FIFO while the command runs. The FIFO
// is opened first, without waiting for a writer, so a command that never
// opens it (one that renames a file over it) ends the read instead of
// hanging it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace platform::testing {

// Makes the FIFO `path`, runs `command` meanwhile, and returns what the
// FIFO received once the command has ended.
inline std::string ReadFifoWhile(const std::filesystem::path& path,
                                 const std::function<void()>& command) {
  if (::mkfifo(path.c_str(), 0600) != 0) return "mkfifo failed";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "open failed";
  auto ran = std::async(std::launch::async, command);
  std::string received;
  char buffer[65536];
  for (bool ended = false;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      received.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno != EAGAIN && errno != EINTR) break;
    if (ended) break;  // drained after the command's end
    if (ran.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) ended = true;
  }
  ran.get();
  ::close(fd);
  return received;
}

// A device node of the machine's full device (every write fails with
// ENOSPC) at `path`, so a test never touches /dev itself; false where
// device nodes cannot be made.
inline bool MakeFullDevice(const std::filesystem::path& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
}

}  // namespace platform::testing
