// A private X server for tests: Xvfb on a display number it picks itself,
// stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::testing {

class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();

  // False when there is no Xvfb on PATH or it did not come up.
  bool Start();
  // ":N"
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace platform::testing
