#include "platform/host/printers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/service_error.h"

namespace platform {

namespace {

[[noreturn]] void PrinterFailed(const std::filesystem::path& path, int error) {
  throw ServiceError("printer " + path.string() + ": " + std::strerror(error));
}

}  // namespace

void FilePrinter::Write(std::string_view bytes) {
  // Opened for each write, so a printer that was offline is used again once it is back.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) PrinterFailed(path_, errno);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      PrinterFailed(path_, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0) PrinterFailed(path_, errno);
}

}  // namespace platform
