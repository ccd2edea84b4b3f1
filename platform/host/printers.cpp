#include "platform/host/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>

#include "platform/leave_request.h"
#include "platform/program_exit.h"
#include "platform/service_error.h"
#include "printout/interpreter.h"

extern char** environ;

namespace platform {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

// write(2) with SIGPIPE held back, so a printer pipe whose reader has gone
// gives EPIPE here instead of ending the program.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  const ssize_t written = write(fd, data, size);
  const int error = errno;
  if (written < 0 && error == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

// Writes all of `bytes` to a blocking descriptor; 0 or the error number.
// Only a pipe or a socket can raise SIGPIPE: a plain file is written
// without holding it back, which takes three system calls a write.
int WriteAll(int fd, std::string_view bytes, bool may_raise_sigpipe = true) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const char* const data = bytes.data() + done;
    const std::size_t size = bytes.size() - done;
    const ssize_t written =
        may_raise_sigpipe ? WriteWithoutSigpipe(fd, data, size) : write(fd, data, size);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      LeaveIfRequested();
    } else if (written < 0) {
      return errno;
    }
  }
  return 0;
}

using Clock = std::chrono::steady_clock;

int Milliseconds(Clock::duration span) {
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(span).count());
}

std::string Duration(std::chrono::milliseconds span) {
  if (span.count() > 0 && span.count() % 1000 == 0)
    return std::to_string(span.count() / 1000) + " s";
  return std::to_string(span.count()) + " ms";
}

// The first line a failed command wrote on its error output.
std::string FirstLine(int fd) {
  char text[512];
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return "";
  std::string line(text, static_cast<std::size_t>(got));
  line = line.substr(0, line.find('\n'));
  return line;
}

}  // namespace

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) close(fd_);
}

void FilePrinter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw ServiceError("printer " + path_.string() + ": " + Reason(errno));
    struct stat opened {};
    pipe_like_ = fstat(fd_, &opened) != 0 || S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode);
  }
  if (const int error = WriteAll(fd_, bytes, pipe_like_); error != 0) {
    close(fd_);
    fd_ = -1;
    throw ServiceError("printer " + path_.string() + ": " + Reason(error));
  }
}

DevicePrinter::~DevicePrinter() {
  if (fd_ >= 0) close(fd_);
}

void DevicePrinter::Fail(const std::string& reason) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  throw ServiceError("printer " + path_.string() + ": " + reason);
}

void DevicePrinter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    // Not blocking, so a printer that stops taking bytes can be given up on.
    fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) Fail(Reason(errno));
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = WriteWithoutSigpipe(fd_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) {
      LeaveIfRequested();
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) Fail(Reason(errno));
    AwaitReady();
  }
}

// Busy: waits until the printer takes bytes again, looking at the leave
// request in between, so a stalled printer never holds the program's end.
void DevicePrinter::AwaitReady() {
  const auto stalled_at = Clock::now() + stall_limit_;
  for (;;) {
    LeaveIfRequested();
    const auto left = stalled_at - Clock::now();
    pollfd ready{fd_, POLLOUT, 0};
    const int polled =
        poll(&ready, 1, Milliseconds(std::clamp<Clock::duration>(left, {}, kLeaveCheckInterval)));
    if (polled > 0) return;
    if (polled < 0 && errno != EINTR) Fail(Reason(errno));
    if (polled == 0 && Clock::now() >= stalled_at)
      Fail("not ready, it took nothing for " + Duration(stall_limit_));
  }
}

CommandPrinter::~CommandPrinter() {
  const std::string rest = jobs_.TakeRest();
  if (!printout::PrintsAnything(rest)) return;
  try {
    Submit(rest);
  } catch (const ServiceError& error) {
    std::cerr << "gdl: " << error.what() << "\n";
  } catch (const ProgramExit&) {
    std::cerr << "gdl: " << Name() << ": the last printout was stopped, the program was ending\n";
  }
}

void CommandPrinter::Write(std::string_view bytes) {
  for (const std::string& job : jobs_.Add(bytes)) Submit(job);
}

namespace {

// Asks the job's command group to end, then makes it.
void EndCommand(pid_t child, int& status) {
  kill(-child, SIGTERM);
  const auto killed_at = Clock::now() + kLeaveCheckInterval;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() >= killed_at) {
      kill(-child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

// Waits for the job's command; 0 or the error number. Asked to leave, the
// program gives a command still running a moment to finish, then ends it
// (ECANCELED).
int CommandPrinter::AwaitCommand(pid_t child, int& status) {
  std::optional<Clock::time_point> give_up_at;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return 0;
    if (done < 0 && errno != EINTR) return errno;
    if (LeaveRequested()) {
      if (!give_up_at) give_up_at = Clock::now() + kLeaveCheckInterval;
      if (Clock::now() >= *give_up_at) {
        EndCommand(child, status);
        return ECANCELED;
      }
    }
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

void CommandPrinter::Submit(std::string_view job) {
  // The job is whole in memory before the command starts: a command that
  // reads nothing cannot stall the program or cut the printout short.
  const int input = memfd_create("gdl-printout", MFD_CLOEXEC);
  if (input < 0) throw ServiceError(Name() + ": " + Reason(errno));
  const int errors = memfd_create("gdl-printout-errors", MFD_CLOEXEC);
  if (errors < 0) {
    const int error = errno;
    close(input);
    throw ServiceError(Name() + ": " + Reason(error));
  }
  const auto fail = [&](const std::string& reason) {
    close(input);
    close(errors);
    throw ServiceError(Name() + ": " + reason);
  };
  if (const int error = WriteAll(input, job); error != 0) fail(Reason(error));
  if (lseek(input, 0, SEEK_SET) < 0) fail(Reason(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  // The screen is the program's: the command's chatter ("request id is ...") is dropped.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  std::string shell = "sh";
  std::string option = "-c";
  char* arguments[] = {shell.data(), option.data(), command_.data(), nullptr};
  // A group of its own, so ending a stalled job ends the commands it started too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/bin/sh", &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) fail(Reason(spawned));
  int status = 0;
  if (const int error = AwaitCommand(child, status); error != 0) {
    if (error == ECANCELED) {
      close(input);
      close(errors);
      LeaveIfRequested();
    }
    fail(Reason(error));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    close(input);
    close(errors);
    return;
  }
  std::string reason = WIFEXITED(status)
                           ? "the command exited with status " + std::to_string(WEXITSTATUS(status))
                           : "the command was ended by signal " + std::to_string(WTERMSIG(status));
  if (const std::string said = FirstLine(errors); !said.empty()) reason += ": " + said;
  fail(reason);
}

}  // namespace platform
