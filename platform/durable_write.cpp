#include "platform/durable_write.h"

#include <cerrno>
#include <cstring>

#include "platform/service_error.h"

namespace platform {

namespace {

[[noreturn]] void Throw(int error, const std::filesystem::path& path) {
  throw ServiceError(FileFailure(path, error));
}

void ThrowIf(int error, const std::filesystem::path& path) {
  if (error != 0) Throw(error, path);
}

}  // namespace

std::string FileFailure(const std::filesystem::path& path, int error) {
  return path.filename().string() + ": " + std::strerror(error);
}

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path) {
  return path.parent_path() / (path.filename().string() + ".new");
}

void WriteWholeFile(FileSystem& system, const std::filesystem::path& path, std::string_view bytes) {
  WholeFileWriter writer(system, path);
  writer.Write(bytes);
  writer.Commit();
}

WholeFileWriter::WholeFileWriter(FileSystem& system, const std::filesystem::path& path)
    : system_(system), path_(path), temporary_(TemporaryPathOf(path)) {
  // A temporary file left by a crash holds nothing anyone committed.
  const int stale = system_.Remove(temporary_);
  if (stale != 0 && stale != ENOENT) ThrowIf(stale, path_);
  ThrowIf(system_.Open(temporary_, FileSystem::OpenMode::CreateNew, handle_), path_);
}

WholeFileWriter::~WholeFileWriter() {
  if (handle_ < 0) return;
  // Left without a Commit, while an exception is on its way: the temporary
  // file goes, and nothing may escape a destructor.
  try {
    system_.Close(handle_);
    system_.Remove(temporary_);
  } catch (...) {
  }
}

void WholeFileWriter::Abandon(int error) {
  if (handle_ >= 0) system_.Close(handle_);
  handle_ = -1;
  system_.Remove(temporary_);
  Throw(error, path_);
}

void WholeFileWriter::Write(std::string_view bytes) {
  if (const int error = system_.WriteAt(handle_, written_, bytes); error != 0) Abandon(error);
  written_ += bytes.size();
}

void WholeFileWriter::Commit() {
  int error = system_.Sync(handle_);
  const int closed = system_.Close(handle_);
  handle_ = -1;
  if (error == 0) error = closed;
  if (error == 0) error = system_.Rename(temporary_, path_);
  if (error != 0) Abandon(error);
  ThrowIf(system_.SyncFolder(path_.parent_path()), path_);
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

}  // namespace platform
