// The program's current folder. Names are the program's own fixed file names;
// they never leave the folder.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// What one open of a file shows, so that its state, size and first bytes
// agree with each other.
struct FileLook {
  int failure = ENOENT;    // as Files::ReadFailure says
  bool exists = false;     // a regular file, as Files::Exists says
  std::uint64_t size = 0;  // of a regular file
  // The first bytes asked for, as far as the file has them; nothing when it
  // cannot be read (none of a file that is not a regular one).
  std::optional<std::string> head;
};

class Files {
 public:
  explicit Files(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PathOf(std::string_view name) const;
  // Changes go through `system` from now on (tests record or fail them).
  void UseFileSystem(FileSystem& system) { system_ = &system; }

  bool Exists(std::string_view name) const;
  // 0 when the file can be opened and read as a file, else the errno value
  // of why not: ENOENT when it is missing, EISDIR for a folder.
  int ReadFailure(std::string_view name) const;
  // The whole file, or nothing when it cannot be opened.
  std::optional<std::string> ReadAll(std::string_view name) const;
  // The file's state and its first `head_bytes` bytes, from one open.
  FileLook Look(std::string_view name, std::size_t head_bytes) const;
  // When the file was last changed; nothing when it does not exist.
  std::optional<std::filesystem::file_time_type> Modified(std::string_view name) const;

  // Every change is durable once it returns (see platform/durable_write.h),
  // and throws ServiceError with the file and the system's reason when it
  // cannot be made; a whole file keeps its old bytes then.
  void WriteAll(std::string_view name, std::string_view bytes);
  // The file gone for good; a missing one is no error.
  void Remove(std::string_view name);
  // Random-access records numbered from 1; a missing record reads as nothing.
  std::optional<std::string> ReadRecord(std::string_view name, std::size_t record_length,
                                        long record) const;
  void WriteRecord(std::string_view name, std::size_t record_length, long record,
                   std::string_view bytes);
  // Number of whole records in the file (0 when it does not exist).
  long RecordCount(std::string_view name, std::size_t record_length) const;
  // A file a change is to write, and whether whole: a whole file needs its
  // folder writable as well, for the file it writes beside.
  struct Change {
    std::string_view name;
    bool whole_file = false;
  };
  // Throws ServiceError when one of the files could not be written now.
  void RequireWritable(std::initializer_list<Change> changes) const;

 private:
  std::filesystem::path folder_;
  FileSystem* system_ = &MachineFileSystem();
};

}  // namespace platform
