// Where a command writes a file that its user named (an export, a PDF). A
// symlink is followed to its target, which is replaced while the link stays;
// a destination that is not a regular file (a device, a FIFO, a terminal) is
// written in place, as a shell's redirection would write it, never renamed
// over and so never turned into a regular file.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/durable_write.h"
#include "platform/file_system.h"

namespace platform {

struct ExportDestination {
  std::filesystem::path path;  // the file to write: a link's final target
  bool in_place = false;       // it exists and is not a regular file or a folder
  int error = 0;               // errno value when the links cannot be followed
};

ExportDestination ResolveExport(const std::filesystem::path& named);

// A regular or a new file is written whole beside itself and renamed over,
// so a failed export leaves the earlier one; any other is written in place.
// Throws ServiceError with the named path and the system's reason.
void WriteExport(FileSystem& system, const std::filesystem::path& named, std::string_view bytes);

// The same for an export made piece by piece, so a large one never stands
// whole in memory: Write each piece, then Commit. Without a Commit a regular
// file keeps its earlier bytes.
class ExportWriter {
 public:
  ExportWriter(FileSystem& system, const std::filesystem::path& named);
  ExportWriter(const ExportWriter&) = delete;
  ExportWriter& operator=(const ExportWriter&) = delete;
  ~ExportWriter();

  void Write(std::string_view bytes);
  void Commit();

 private:
  std::filesystem::path named_;
  std::unique_ptr<WholeFileWriter> file_;  // a regular or new file
  int in_place_ = -1;                      // else the descriptor written in place
};

}  // namespace platform
