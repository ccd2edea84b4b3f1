#include "platform/frontends/terminal/tests/terminal_screen.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace platform::testing {

TerminalScreen::TerminalScreen(int columns, int rows) : columns_(columns), rows_(rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ::openpty(&controller_, &device_, nullptr, nullptr, &size);
  ::pipe(wake_);
  cells_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(columns, " "));
  reader_ = std::thread([this] { Read(); });
}

TerminalScreen::~TerminalScreen() {
  ::write(wake_[1], "x", 1);
  reader_.join();
  for (int fd : {controller_, device_, wake_[0], wake_[1]}) ::close(fd);
}

void TerminalScreen::Resize(int columns, int rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ::ioctl(controller_, TIOCSWINSZ, &size);
  std::lock_guard lock(mutex_);
  columns_ = columns;
  rows_ = rows;
  cells_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(columns, " "));
}

void TerminalScreen::Type(const std::string& bytes) const {
  ::write(controller_, bytes.data(), bytes.size());
}

void TerminalScreen::Read() {
  for (;;) {
    pollfd both[2] = {{controller_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(both, 2, -1) <= 0) continue;
    if (both[1].revents) return;
    // Busy from before the bytes leave the pseudo-terminal until they are on
    // the screen, so Settle never sees them in neither place.
    busy_ = true;
    char bytes[4096];
    const ssize_t got = ::read(controller_, bytes, sizeof bytes);
    if (got <= 0) return;
    {
      std::lock_guard lock(mutex_);
      bytes_ += static_cast<std::size_t>(got);
      received_.append(bytes, static_cast<std::size_t>(got));
      Apply(std::string(bytes, static_cast<std::size_t>(got)));
    }
    busy_ = false;
  }
}

void TerminalScreen::Settle() {
  // The kernel hands bytes written to the device over to the controller's
  // side a moment later, not within the write.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Then everything written is on the screen once the pseudo-terminal holds
  // nothing and the reader is not between taking bytes and drawing them;
  // looked at in that order, no bytes can be in flight between the two.
  for (int tries = 0; tries < 5000; ++tries) {
    int waiting = 0;
    ::ioctl(controller_, FIONREAD, &waiting);
    if (waiting == 0 && !busy_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TerminalScreen::Put(const std::string& glyph) {
  if (row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_)
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = glyph;
  ++column_;
}

void TerminalScreen::Apply(const std::string& bytes) {
  pending_ += bytes;
  std::size_t i = 0;
  while (i < pending_.size()) {
    const auto c = static_cast<unsigned char>(pending_[i]);
    if (c == 0x1B) {
      if (i + 1 >= pending_.size()) break;
      const char kind = pending_[i + 1];
      if (kind == '[') {
        std::size_t end = i + 2;
        while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7E)) ++end;
        if (end >= pending_.size()) break;
        const std::string parameters = pending_.substr(i + 2, end - i - 2);
        if (pending_[end] == 'H') {
          row_ = std::atoi(parameters.c_str());
          const auto semicolon = parameters.find(';');
          column_ =
              semicolon == std::string::npos ? 1 : std::atoi(parameters.c_str() + semicolon + 1);
          if (row_ == 0) row_ = 1;
          if (column_ == 0) column_ = 1;
        } else if (pending_[end] == 'J') {
          for (auto& line : cells_) line.assign(line.size(), " ");
        }
        i = end + 1;
      } else if (kind == ']') {
        const auto end = pending_.find('\a', i);
        if (end == std::string::npos) break;
        const std::string body = pending_.substr(i + 2, end - i - 2);
        if (body.rfind("2;", 0) == 0) title_ = body.substr(2);
        i = end + 1;
      } else {
        i += 2;
      }
      continue;
    }
    if (c == '\a') {
      ++bells_;
      ++i;
      continue;
    }
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (i + length > pending_.size()) break;
    Put(pending_.substr(i, length));
    i += length;
  }
  pending_.erase(0, i);
}

std::string TerminalScreen::Row(int row) {
  std::lock_guard lock(mutex_);
  std::string line;
  for (const auto& cell : cells_.at(static_cast<std::size_t>(row - 1))) line += cell;
  return line;
}

std::string TerminalScreen::Title() {
  std::lock_guard lock(mutex_);
  return title_;
}

std::size_t TerminalScreen::TakeByteCount() {
  std::lock_guard lock(mutex_);
  const std::size_t count = bytes_;
  bytes_ = 0;
  return count;
}

std::string TerminalScreen::Received() {
  std::lock_guard lock(mutex_);
  return received_;
}

int TerminalScreen::Bells() {
  std::lock_guard lock(mutex_);
  return bells_;
}

}  // namespace platform::testing
