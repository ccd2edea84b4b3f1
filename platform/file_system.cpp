#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::filesystem::path& path, OpenMode mode, Handle& handle) override {
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::Existing:
        flags |= O_RDWR;
        break;
      case OpenMode::CreateOrOpen:
        flags |= O_RDWR | O_CREAT;
        break;
      case OpenMode::CreateNew:
        flags |= O_WRONLY | O_CREAT | O_EXCL;
        break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
  }

  int WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written =
          ::pwrite(handle, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A write that takes nothing with no error is a full device.
      if (written == 0) return ENOSPC;
      bytes.remove_prefix(static_cast<std::size_t>(written));
      offset += static_cast<std::uint64_t>(written);
    }
    return 0;
  }

  int Sync(Handle handle) override { return ::fsync(handle) == 0 ? 0 : errno; }

  int Close(Handle handle) override { return ::close(handle) == 0 ? 0 : errno; }

  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const std::filesystem::path& path) override {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
  }

  int SyncFolder(const std::filesystem::path& folder) override {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
  }

  int CheckWritable(const std::filesystem::path& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return 0;
    }
    return errno;
  }

  int CheckFolderWritable(const std::filesystem::path& folder) override {
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
  }
};

}  // namespace

FileSystem& MachineFileSystem() {
  static PosixFileSystem machine;
  return machine;
}

}  // namespace platform
