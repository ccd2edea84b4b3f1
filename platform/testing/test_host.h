// A simulated PC for tests: fast clock, a fixed start time, a temporary
// working folder, a memory printer and a scripted keyboard; the program's
// shared data as at program start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/frontends/headless/key_script.h"
#include "platform/host/host.h"
#include "platform/host/printers.h"

namespace platform::testing {

class TestHost {
 public:
  // `keys` is the text of a keys file; the start time is 2000-03-15T10:20:30.
  explicit TestHost(const std::string& keys = "", CivilTime start = {2000, 3, 15, 10, 20, 30});
  ~TestHost();

  Host& host() { return *host_; }
  VideoAdapter& video() { return host_->video(); }
  const std::string& printed() const { return printer_->Bytes(); }
  const std::filesystem::path& folder() const { return folder_; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  // Runs `body` until it returns or the program ends; the exit status, or -1
  // when the body returned.
  int Run(const std::function<void()>& body, std::string* message = nullptr);
  // The displayed page's text lines (1 to 25).
  std::string Row(int row) const;

 private:
  std::filesystem::path folder_;
  MemoryPrinter* printer_ = nullptr;
  std::unique_ptr<Host> host_;
  std::unique_ptr<KeyScript> script_;
};

}  // namespace platform::testing
