// The program's current folder. Names are the program's own fixed file names;
// they never leave the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Files {
 public:
  explicit Files(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PathOf(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // The whole file, or nothing when it cannot be opened.
  std::optional<std::string> ReadAll(std::string_view name) const;
  // These throw ServiceError when the file cannot be written (a full disk).
  void WriteAll(std::string_view name, std::string_view bytes) const;
  void Append(std::string_view name, std::string_view bytes) const;
  // Random-access records numbered from 1; a missing record reads as nothing.
  std::optional<std::string> ReadRecord(std::string_view name, std::size_t record_length,
                                        long record) const;
  void WriteRecord(std::string_view name, std::size_t record_length, long record,
                   std::string_view bytes) const;
  // Number of whole records in the file (0 when it does not exist).
  long RecordCount(std::string_view name, std::size_t record_length) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
