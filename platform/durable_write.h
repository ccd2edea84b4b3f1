// Changes to stored files that survive a crash at any point: a whole file
// is written beside the old one and renamed over it; a record is written in
// place and flushed to disk before the caller goes on. Failures throw
// ServiceError with the file's name and the system's reason, e.g.
// "GDL.DAT: No space left on device".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// Temporary file in the same folder, fsync, rename over `path`, folder sync.
// After a crash the file holds its old bytes or the new ones.
void WriteWholeFile(FileSystem& system, const std::filesystem::path& path, std::string_view bytes);

// The same, for a file made piece by piece: each Write goes on in the
// temporary file, Commit syncs it and renames it over `path`. Without a
// Commit (a failure, an exception) the temporary file goes and `path` keeps
// its old bytes.
class WholeFileWriter {
 public:
  WholeFileWriter(FileSystem& system, const std::filesystem::path& path);
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;
  ~WholeFileWriter();

  void Write(std::string_view bytes);
  void Commit();

 private:
  // Drops the temporary file and throws for `error` (a failure).
  [[noreturn]] void Abandon(int error);

  FileSystem& system_;
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  FileSystem::Handle handle_ = -1;
  std::uint64_t written_ = 0;
};

// `bytes` at `offset` (the file created when missing), then fsync, and a
// folder sync when the file is new.
void WriteDurably(FileSystem& system, const std::filesystem::path& path, std::uint64_t offset,
                  std::string_view bytes);

// Removes `path` (a missing file is no error), then syncs the folder, so
// the name stays gone after a crash.
void RemoveDurably(FileSystem& system, const std::filesystem::path& path);

// The temporary name a whole-file write uses beside `path`.
std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);

// "NAME: reason" for an errno value.
std::string FileFailure(const std::filesystem::path& path, int error);

}  // namespace platform
