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
  ExportWriter writer(system, named);
  writer.Write(bytes);
  writer.Commit();
}

ExportWriter::ExportWriter(FileSystem& system, const std::filesystem::path& named) : named_(named) {
  const ExportDestination destination = ResolveExport(named);
  if (destination.error != 0) Fail(named, destination.error);
  if (!destination.in_place) {
    file_ = std::make_unique<WholeFileWriter>(system, destination.path);
    return;
  }
  // What is there is written with write(2): a FIFO or a device takes no offset.
  in_place_ = ::open(destination.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (in_place_ < 0) Fail(named, errno);
}

ExportWriter::~ExportWriter() {
  if (in_place_ >= 0) ::close(in_place_);
}

void ExportWriter::Write(std::string_view bytes) {
  if (file_) {
    file_->Write(bytes);
    return;
  }
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(in_place_, bytes.data(), bytes.size());
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (wrote < 0 && errno != EINTR) {
      const int error = errno;
      ::close(in_place_);
      in_place_ = -1;
      Fail(named_, error);
    }
  }
}

void ExportWriter::Commit() {
  if (file_) {
    file_->Commit();
    return;
  }
  const int closed = ::close(in_place_);
  in_place_ = -1;
  if (closed != 0 && errno != EINTR) Fail(named_, errno);
}

}  // namespace platform
