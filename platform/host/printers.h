// Printer sinks: a file the bytes are appended to, and memory for tests.
#pragma once

#include <filesystem>
#include <string>

#include "platform/printer.h"

namespace platform {

class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::filesystem::path path) : path_(std::move(path)) {}
  void Write(std::string_view bytes) override;

 private:
  std::filesystem::path path_;
};

class MemoryPrinter : public Printer {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

}  // namespace platform
