// A file-system layer for tests of durable saves: it passes each call on to
// the machine's file system and records it, can fail one call with an
// errno, and can stop the program after N calls as a crash would, keeping
// the writes that were not flushed to disk or losing them.
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform::testing {

class RecordingFileSystem : public FileSystem {
 public:
  // What a crash throws out of the program's call.
  struct Crash {};
  struct Plan {
    std::optional<long> crash_after;  // calls that complete before the crash
    bool keep_unsynced = true;        // false: the disk keeps only what was synced
    std::optional<long> fail_call;    // this call (from 1) fails with `error`
    int error = ENOSPC;
  };

  // Only files in `folder` are modelled for the crash.
  explicit RecordingFileSystem(std::filesystem::path folder);

  // Starts recording afresh: the folder as it is now is what is on disk.
  void Arm(const Plan& plan);
  // One line a call: "open GDL.DAT", "write GDL.DAT 181 at 543", "rename A B", ...
  const std::vector<std::string>& Calls() const { return calls_; }

  int Open(const std::filesystem::path& path, OpenMode mode, Handle& handle) override;
  int WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes) override;
  int Sync(Handle handle) override;
  int Close(Handle handle) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Remove(const std::filesystem::path& path) override;
  int SyncFolder(const std::filesystem::path& folder) override;
  int CheckWritable(const std::filesystem::path& path) override;
  int CheckFolderWritable(const std::filesystem::path& folder) override;

 private:
  using FileId = long;
  // Counts the call; fails it (its errno) or crashes before it.
  std::optional<int> Begin(std::string call);
  void LoseUnsynced();
  std::string NameOf(const std::filesystem::path& path) const;

  std::filesystem::path folder_;
  FileSystem& machine_;
  Plan plan_;
  std::vector<std::string> calls_;
  // The names now and as the disk holds them, each naming a file; a file's
  // bytes as the disk holds them.
  std::map<std::string, FileId> names_;
  std::map<std::string, FileId> synced_names_;
  std::map<FileId, std::string> synced_bytes_;
  std::map<Handle, FileId> open_;
  FileId next_id_ = 1;
};

}  // namespace platform::testing
