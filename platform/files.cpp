#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/durable_write.h"
#include "platform/service_error.h"

namespace platform {

namespace {

// A file opened for reading, with its status, closed when it goes. It opens
// without waiting: a pipe or a device under the file's name must not hold the
// program up.
class ReadHandle {
 public:
  explicit ReadHandle(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (fd_ < 0) {
      failure_ = errno;
    } else if (::fstat(fd_, &status_) != 0) {
      failure_ = errno;
    } else if (S_ISDIR(status_.st_mode)) {
      failure_ = EISDIR;
    }
  }
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;
  ~ReadHandle() {
    if (fd_ >= 0) ::close(fd_);
  }

  // 0 when the file can be read, else the errno value of why not.
  int Failure() const { return failure_; }
  bool Regular() const { return failure_ == 0 && S_ISREG(status_.st_mode); }
  // Of a regular file; 0 for anything else.
  std::uint64_t Size() const { return Regular() ? static_cast<std::uint64_t>(status_.st_size) : 0; }

  // Up to `length` bytes from `offset`, fewer where the file ends; nothing
  // when the system cannot read them.
  std::optional<std::string> ReadAt(std::uint64_t offset, std::size_t length) const {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
      const ssize_t got =
          ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return std::nullopt;
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
  }

 private:
  int fd_;
  int failure_ = 0;
  struct stat status_ {};
};

}  // namespace

std::filesystem::path Files::PathOf(std::string_view name) const {
  return folder_ / std::filesystem::path(std::string(name)).filename();
}

bool Files::Exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(name), error);
}

int Files::ReadFailure(std::string_view name) const {
  return ReadHandle(PathOf(name)).Failure();
}

std::optional<std::string> Files::ReadAll(std::string_view name) const {
  const ReadHandle file(PathOf(name));
  if (!file.Regular()) return std::nullopt;
  return file.ReadAt(0, static_cast<std::size_t>(file.Size()));
}

FileLook Files::Look(std::string_view name, std::size_t head_bytes) const {
  const auto path = PathOf(name);
  const ReadHandle file(path);
  FileLook look;
  look.failure = file.Failure();
  if (look.failure == 0) {
    look.exists = file.Regular();
    look.size = file.Size();
    look.head =
        file.ReadAt(0, static_cast<std::size_t>(std::min<std::uint64_t>(look.size, head_bytes)));
  } else if (look.failure != ENOENT) {
    // A file that cannot be opened can still be there, with its size.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      look.exists = true;
      look.size = static_cast<std::uint64_t>(status.st_size);
    }
  }
  return look;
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
  if (record < 1 || record_length == 0) return std::nullopt;
  const ReadHandle file(PathOf(name));
  const auto number = static_cast<std::uint64_t>(record);
  if (!file.Regular() || number > file.Size() / record_length) return std::nullopt;
  auto bytes = file.ReadAt((number - 1) * record_length, record_length);
  if (!bytes || bytes->size() != record_length) return std::nullopt;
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
  struct stat status {};
  if (record_length == 0 || ::stat(PathOf(name).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return 0;
  return static_cast<long>(static_cast<std::uint64_t>(status.st_size) / record_length);
}

void Files::RequireWritable(std::initializer_list<Change> changes) const {
  // A missing file needs its folder to take a new one: the folder is asked
  // once for them all.
  std::optional<int> folder_failure;
  const auto require = [&](const std::filesystem::path& path, const std::filesystem::path& shown) {
    int failure = system_->CheckWritable(path);
    if (failure == ENOENT) {
      if (!folder_failure) folder_failure = system_->CheckFolderWritable(path.parent_path());
      failure = *folder_failure;
    }
    if (failure != 0) throw ServiceError(FileFailure(shown, failure));
  };
  for (const Change& change : changes) {
    const auto path = PathOf(change.name);
    require(path, path);
    if (change.whole_file) require(TemporaryPathOf(path), path);
  }
}

}  // namespace platform
