// The system calls every change to a stored file goes through. The program
// uses the machine's own; tests put a layer between that records each call,
// fails one or stops the program after one, as a crash would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

class FileSystem {
 public:
  using Handle = int;
  enum class OpenMode {
    Existing,      // read-write, the file must exist
    CreateOrOpen,  // read-write, created empty when missing
    CreateNew,     // write-only, fails when the name is taken
  };
  virtual ~FileSystem() = default;

  // Each returns 0, or the errno value of the failure.
  virtual int Open(const std::filesystem::path& path, OpenMode mode, Handle& handle) = 0;
  // All of `bytes` at `offset`, however many calls that takes.
  virtual int WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes) = 0;
  virtual int Sync(Handle handle) = 0;
  virtual int Close(Handle handle) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Remove(const std::filesystem::path& path) = 0;
  // Makes the folder's names (a file created, renamed or removed) durable.
  virtual int SyncFolder(const std::filesystem::path& folder) = 0;
  // Whether the file at `path` could be written now: 0 when it opens for
  // writing, ENOENT when there is none (CheckFolderWritable then says whether
  // one can be made).
  virtual int CheckWritable(const std::filesystem::path& path) = 0;
  // Whether a new file can be made in `folder` now.
  virtual int CheckFolderWritable(const std::filesystem::path& folder) = 0;
};

// The machine's own file system.
FileSystem& MachineFileSystem();

}  // namespace platform
