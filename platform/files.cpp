#include "platform/files.h"

#include <fstream>
#include <sstream>

#include "platform/service_error.h"

namespace platform {

namespace {

void Check(const std::ostream& stream, const std::filesystem::path& path) {
  if (!stream) throw ServiceError("Cannot write file " + path.filename().string());
}

}  // namespace

std::filesystem::path Files::PathOf(std::string_view name) const {
  return folder_ / std::filesystem::path(std::string(name)).filename();
}

bool Files::Exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(name), error);
}

std::optional<std::string> Files::ReadAll(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Files::WriteAll(std::string_view name, std::string_view bytes) const {
  const auto path = PathOf(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  Check(out, path);
}

void Files::Append(std::string_view name, std::string_view bytes) const {
  const auto path = PathOf(name);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  Check(out, path);
}

std::optional<std::string> Files::ReadRecord(std::string_view name, std::size_t record_length,
                                             long record) const {
  if (record < 1 || record > RecordCount(name, record_length)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(static_cast<std::streamoff>((record - 1) * static_cast<long>(record_length)));
  std::string bytes(record_length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(record_length));
  if (in.gcount() != static_cast<std::streamsize>(record_length)) return std::nullopt;
  return bytes;
}

void Files::WriteRecord(std::string_view name, std::size_t record_length, long record,
                        std::string_view bytes) const {
  const auto path = PathOf(name);
  if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary).flush();
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  std::string padded(bytes.substr(0, record_length));
  padded.resize(record_length, ' ');
  out.seekp(static_cast<std::streamoff>((record - 1) * static_cast<long>(record_length)));
  out.write(padded.data(), static_cast<std::streamsize>(padded.size()));
  out.flush();
  Check(out, path);
}

long Files::RecordCount(std::string_view name, std::size_t record_length) const {
  std::error_code error;
  const auto size = std::filesystem::file_size(PathOf(name), error);
  if (error || record_length == 0) return 0;
  return static_cast<long>(size / record_length);
}

}  // namespace platform
