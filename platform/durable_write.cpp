#include "platform/durable_write.h"

#include <cerrno>
#include <cstring>

#include "platform/service_error.h"

namespace platform {

namespace {

void ThrowIf(int error, const std::filesystem::path& path) {
  if (error != 0) throw ServiceError(FileFailure(path, error));
}

}  // namespace

std::string FileFailure(const std::filesystem::path& path, int error) {
  return path.filename().string() + ": " + std::strerror(error);
}

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path) {
  return path.parent_path() / (path.filename().string() + ".new");
}

void WriteWholeFile(FileSystem& system, const std::filesystem::path& path, std::string_view bytes) {
  const auto temporary = TemporaryPathOf(path);
  // A temporary file left by a crash holds nothing anyone committed.
  const int stale = system.Remove(temporary);
  if (stale != 0 && stale != ENOENT) ThrowIf(stale, path);
  FileSystem::Handle handle = -1;
  ThrowIf(system.Open(temporary, FileSystem::OpenMode::CreateNew, handle), path);
  int error = system.WriteAt(handle, 0, bytes);
  if (error == 0) error = system.Sync(handle);
  const int closed = system.Close(handle);
  if (error == 0) error = closed;
  if (error == 0) error = system.Rename(temporary, path);
  if (error != 0) {
    system.Remove(temporary);
    ThrowIf(error, path);
  }
  ThrowIf(system.SyncFolder(path.parent_path()), path);
}

void WriteDurably(FileSystem& system, const std::filesystem::path& path, std::uint64_t offset,
                  std::string_view bytes) {
  FileSystem::Handle handle = -1;
  bool created = false;
  const int opened = system.Open(path, FileSystem::OpenMode::Existing, handle);
  if (opened == ENOENT) {
    ThrowIf(system.Open(path, FileSystem::OpenMode::CreateOrOpen, handle), path);
    created = true;
  } else {
    ThrowIf(opened, path);
  }
  int error = system.WriteAt(handle, offset, bytes);
  if (error == 0) error = system.Sync(handle);
  const int closed = system.Close(handle);
  if (error == 0) error = closed;
  ThrowIf(error, path);
  if (created) ThrowIf(system.SyncFolder(path.parent_path()), path);
}

void RemoveDurably(FileSystem& system, const std::filesystem::path& path) {
  const int removed = system.Remove(path);
  if (removed == ENOENT) return;
  ThrowIf(removed, path);
  ThrowIf(system.SyncFolder(path.parent_path()), path);
}

void RequireWritable(FileSystem& system, const std::filesystem::path& path,
                     const std::filesystem::path& shown) {
  ThrowIf(system.CheckWritable(path), shown);
}

}  // namespace platform
