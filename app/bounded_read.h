// Reading a file that a command is given, never more than such a file can
// hold: a device such as /dev/zero, a FIFO or a file far too large is
// refused after its first bytes, not read until memory runs out.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace app {

struct BoundedRead {
  enum class Outcome { Read, Unreadable, TooLarge };
  Outcome outcome = Outcome::Unreadable;
  std::string bytes;   // the whole file, when read
  std::string reason;  // the system's reason, when unreadable
};

BoundedRead ReadBounded(const std::filesystem::path& path, std::size_t most_bytes);

}  // namespace app
