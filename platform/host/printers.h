// Printer sinks: a file the bytes are appended to, a printer device, a
// command that gets each printout as one job, and memory for tests. Each
// failure throws ServiceError with the system's reason, so the program can
// say why and let the operator try again.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/printer.h"
#include "printout/printout_jobs.h"

namespace platform {

// Opened at the first write and kept open for the rest of the run; after a
// failure the next write opens it again.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::filesystem::path path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  void Write(std::string_view bytes) override;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool pipe_like_ = true;  // a FIFO or a socket: SIGPIPE is held back around each write
};

// A printer device such as /dev/usb/lp0: written, never appended or
// created. A busy printer is waited for; one that takes nothing for
// `stall_limit` (offline, out of paper) is reported. A leave request ends
// the wait at once (ProgramExit).
class DevicePrinter : public Printer {
 public:
  explicit DevicePrinter(std::filesystem::path path,
                         std::chrono::milliseconds stall_limit = std::chrono::seconds(60))
      : path_(std::move(path)), stall_limit_(stall_limit) {}
  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;
  void Write(std::string_view bytes) override;

 private:
  [[noreturn]] void Fail(const std::string& reason);
  void AwaitReady();

  std::filesystem::path path_;
  std::chrono::milliseconds stall_limit_;
  int fd_ = -1;
};

// `|COMMAND`: each printout goes to a new run of the command (through
// /bin/sh) on its standard input, as one print job such as `lp -o raw`
// makes of it. The command's output is dropped; its first line of error
// output is the reason given when it fails. A job still running when the
// program is asked to leave is ended (ProgramExit).
class CommandPrinter : public Printer {
 public:
  explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
  // A printout that never got its page end is handed over too, if it prints anything.
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;
  void Write(std::string_view bytes) override;

 private:
  void Submit(std::string_view job);
  int AwaitCommand(pid_t child, int& status);
  std::string Name() const { return "printer |" + command_; }

  std::string command_;
  printout::PrintoutJobs jobs_;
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
