/*
 * Collects a file in 64 KiB pieces and tells through one BoundedRead whether it was read whole,
 * could not be read, or passed the caller's limit.
 */
#include "app/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace app {

BoundedRead ReadBounded(const std::filesystem::path& path, std::size_t most_bytes) {
  BoundedRead read;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    read.reason = std::strerror(errno);
    return read;
  }
  char piece[1 << 16];
  // The byte count ends the loop, not the stream state, because the last short piece sets failbit
  // and still carries data. With <=, a file of exactly most_bytes gets one more read, which tells
  // it from a longer one.
  while (read.bytes.size() <= most_bytes && in.read(piece, sizeof piece).gcount() > 0)
    read.bytes.append(piece, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    read.reason = std::strerror(errno);
    read.bytes.clear();
    return read;
  }
  if (read.bytes.size() > most_bytes) {
    read.outcome = BoundedRead::Outcome::TooLarge;
    read.bytes.clear();
    return read;
  }
  read.outcome = BoundedRead::Outcome::Read;
  return read;
}

}  // namespace app
