#include "platform/frontends/window/tests/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace platform::testing {

namespace {

std::string FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const auto candidate = std::filesystem::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool XvfbServer::Start() {
  const std::string program = FindOnPath("Xvfb");
  if (program.empty()) return false;
  int report[2];
  if (::pipe(report) != 0) return false;
  pid_ = ::fork();
  if (pid_ == 0) {
    // The server goes with the test, however the test ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(report[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(report[1]);
    // Xvfb writes the display number it took to -displayfd, so parallel tests never collide.
    ::execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(report[1]);
  std::string number;
  pollfd ready{report[0], POLLIN, 0};
  while (pid_ > 0 && ::poll(&ready, 1, 10'000) > 0) {
    char c;
    if (::read(report[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(report[0]);
  if (number.empty()) return false;
  display_ = ":" + number;
  return true;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace platform::testing
