#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/durable_write.h"

namespace platform {

std::filesystem::path Files::PathOf(std::string_view name) const {
  return folder_ / std::filesystem::path(std::string(name)).filename();
}

bool Files::Exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(name), error);
}

int Files::ReadFailure(std::string_view name) const {
  const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status {};
  int failure = ::fstat(fd, &status) != 0 ? errno : 0;
  if (failure == 0 && S_ISDIR(status.st_mode)) failure = EISDIR;
  ::close(fd);
  return failure;
}

std::optional<std::string> Files::ReadAll(std::string_view name) const {
  if (!Exists(name)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<std::filesystem::file_time_type> Files::Modified(std::string_view name) const {
  if (!Exists(name)) return std::nullopt;
  std::error_code error;
  const auto time = std::filesystem::last_write_time(PathOf(name), error);
  if (error) return std::nullopt;
  return time;
}

void Files::WriteAll(std::string_view name, std::string_view bytes) {
  WriteWholeFile(*system_, PathOf(name), bytes);
}

void Files::Remove(std::string_view name) {
  RemoveDurably(*system_, PathOf(name));
}

std::optional<std::string> Files::ReadRecord(std::string_view name, std::size_t record_length,
                                             long record) const {
  if (record < 1 || record > RecordCount(name, record_length)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(static_cast<std::streamoff>((record - 1) * static_cast<long>(record_length)));
  std::string bytes(record_length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(record_length));
  if (in.gcount() != static_cast<std::streamsize>(record_length)) return std::nullopt;
  return bytes;
}

void Files::WriteRecord(std::string_view name, std::size_t record_length, long record,
                        std::string_view bytes) {
  std::string padded(bytes.substr(0, record_length));
  padded.resize(record_length, ' ');
  WriteDurably(*system_, PathOf(name),
               static_cast<std::uint64_t>(record - 1) * static_cast<std::uint64_t>(record_length),
               padded);
}

long Files::RecordCount(std::string_view name, std::size_t record_length) const {
  if (!Exists(name) || record_length == 0) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(PathOf(name), error);
  if (error) return 0;
  return static_cast<long>(size / record_length);
}

void Files::RequireWritable(std::string_view name, bool whole_file) const {
  const auto path = PathOf(name);
  platform::RequireWritable(*system_, path, path);
  if (whole_file) platform::RequireWritable(*system_, TemporaryPathOf(path), path);
}

}  // namespace platform
