#include "platform/export_destination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/durable_write.h"
#include "platform/service_error.h"

namespace platform {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

[[noreturn]] void Fail(const std::filesystem::path& named, int error) {
  throw ServiceError(named.string() + ": " + std::strerror(error));
}

// Writes to what is there, with write(2): a FIFO or a device takes no offset.
void WriteInPlace(const std::filesystem::path& named, const std::filesystem::path& path,
                  std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(named, errno);
  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (wrote < 0 && errno != EINTR) {
      error = errno;
    }
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) Fail(named, error);
}

}  // namespace

ExportDestination ResolveExport(const std::filesystem::path& named) {
  ExportDestination destination{named, false, 0};
  std::error_code error;
  for (int links = 0; std::filesystem::is_symlink(destination.path, error); ++links) {
    if (links == kMaxLinks) {
      destination.error = ELOOP;
      return destination;
    }
    const auto target = std::filesystem::read_symlink(destination.path, error);
    if (error) {
      destination.error = error.value();
      return destination;
    }
    destination.path = target.is_absolute() ? target : destination.path.parent_path() / target;
  }
  const auto status = std::filesystem::status(destination.path, error);
  destination.in_place = !error && std::filesystem::exists(status) &&
                         !std::filesystem::is_regular_file(status) &&
                         !std::filesystem::is_directory(status);
  return destination;
}

void WriteExport(FileSystem& system, const std::filesystem::path& named, std::string_view bytes) {
  const ExportDestination destination = ResolveExport(named);
  if (destination.error != 0) Fail(named, destination.error);
  if (destination.in_place) {
    WriteInPlace(named, destination.path, bytes);
    return;
  }
  WriteWholeFile(system, destination.path, bytes);
}

}  // namespace platform
