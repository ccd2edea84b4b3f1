// One program at a time in a working folder: an advisory lock (flock) on the
// file "GDL.LCK" in it. The program holds it exclusive from its start to its
// end, a repair exclusive, a reader that must not see a save half-way shared.
// The system drops the lock of a process that dies, so a killed program
// leaves nothing to clean up. The exclusive holder keeps its process id in
// the file for whoever is refused.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view FolderLockFile = "GDL.LCK";

class FolderLock {
 public:
  enum class Mode { Exclusive, Shared };

  // Takes the lock at once or not at all; `refusal` then says why:
  // "folder DIR is in use by process PID", or the system's reason when the
  // lock file cannot be opened. A folder where the lock file can neither be
  // created nor opened (read-only, no such folder) is not locked: nothing
  // can save there either.
  FolderLock(const std::filesystem::path& folder, Mode mode, std::string& refusal);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool exclusive_ = false;
};

}  // namespace platform
