#include "signals/serial_device.h"

#include <fcntl.h>
#include <libserialport.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "signals/reading_lines.h"

namespace signals {

namespace {

class SerialReader : public DeviceReader {
 public:
  SerialReader(sp_port* port, int fd, int wake_read, int wake_write, bool in_counts,
               ReadingMailbox& mailbox)
      : port_(port),
        fd_(fd),
        wake_read_(wake_read),
        wake_write_(wake_write),
        mailbox_(mailbox),
        lines_(
            in_counts, [this](double counts) { batch_.push_back(counts); },
            [this](std::string_view line) { mailbox_.PostBadLine(std::string(line)); }) {
    thread_ = std::thread([this] { Run(); });
  }

  ~SerialReader() override {
    // One byte wakes the thread; the pipe is empty, so the write cannot fail for room.
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = write(wake_write_, &stop, 1);
    thread_.join();
    close(wake_read_);
    close(wake_write_);
    if (port_ != nullptr) {
      sp_close(port_);
      sp_free_port(port_);
    } else {
      close(fd_);
    }
  }

 private:
  void Run() {
    std::array<char, 256> buffer{};
    for (;;) {
      std::array<pollfd, 2> polled = {pollfd{fd_, POLLIN, 0}, pollfd{wake_read_, POLLIN, 0}};
      if (poll(polled.data(), polled.size(), -1) < 0) {
        if (errno == EINTR) continue;
        mailbox_.Fail(std::string("cannot wait for the device: ") + std::strerror(errno));
        return;
      }
      if (polled[1].revents != 0) return;
      const ssize_t count = read(fd_, buffer.data(), buffer.size());
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (count < 0) {
        mailbox_.Fail(std::string("the device is gone (") + std::strerror(errno) + ")");
        return;
      }
      if (count == 0) {
        mailbox_.Fail("the device is gone (it hung up)");
        return;
      }
      lines_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
      mailbox_.Post(batch_);
      batch_.clear();
    }
  }

  sp_port* port_;  // nullptr for a pseudo-terminal opened as a plain terminal
  int fd_;
  int wake_read_;
  int wake_write_;
  ReadingMailbox& mailbox_;
  std::vector<double> batch_;
  ReadingLines lines_;
  std::thread thread_;
};

std::string LibraryError(const SerialChoice& choice, const char* what) {
  char* message = sp_last_error_message();
  std::string text =
      choice.device + ": " + what + " (" + (message ? message : "unknown error") + ")";
  sp_free_error_message(message);
  return text;
}

// Sets up a port libserialport knows; its descriptor, or -1 with `error`.
int SetUpListedPort(sp_port* port, const SerialChoice& choice, std::string& error) {
  if (sp_open(port, SP_MODE_READ) != SP_OK) {
    error = LibraryError(choice, "cannot open the serial device");
    return -1;
  }
  if (sp_set_baudrate(port, choice.baud) != SP_OK || sp_set_bits(port, 8) != SP_OK ||
      sp_set_parity(port, SP_PARITY_NONE) != SP_OK || sp_set_stopbits(port, 1) != SP_OK ||
      sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE) != SP_OK) {
    error = LibraryError(choice, "cannot set the serial line up");
    sp_close(port);
    return -1;
  }
  int fd = -1;
  if (sp_get_port_handle(port, &fd) != SP_OK) {
    error = LibraryError(choice, "cannot read the serial device");
    sp_close(port);
    return -1;
  }
  return fd;
}

// A pseudo-terminal: raw bytes in, no echo, no line editing; a baud rate
// means nothing to it.
int OpenTerminal(const SerialChoice& choice, std::string& error) {
  const int fd = open(choice.device.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = choice.device + ": cannot open the serial device (" + std::strerror(errno) + ")";
    return -1;
  }
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) {
    error = choice.device + ": not a serial device (" + std::strerror(errno) + ")";
    close(fd);
    return -1;
  }
  cfmakeraw(&settings);
  if (tcsetattr(fd, TCSANOW, &settings) != 0) {
    error = choice.device + ": cannot set the line up (" + std::strerror(errno) + ")";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<DeviceReader> OpenSerialDevice(const SourceChoice& source, ReadingMailbox& mailbox,
                                               std::string& error) {
  const auto& choice = std::get<SerialChoice>(source.source);
  sp_port* port = nullptr;
  int fd = -1;
  if (sp_get_port_by_name(choice.device.c_str(), &port) == SP_OK) {
    fd = SetUpListedPort(port, choice, error);
    if (fd < 0) {
      sp_free_port(port);
      return nullptr;
    }
  } else {
    port = nullptr;
    fd = OpenTerminal(choice, error);
    if (fd < 0) return nullptr;
  }
  std::array<int, 2> wake{};
  if (pipe2(wake.data(), O_CLOEXEC) != 0) {
    error = choice.device + ": " + std::strerror(errno);
    if (port != nullptr) {
      sp_close(port);
      sp_free_port(port);
    } else {
      close(fd);
    }
    return nullptr;
  }
  return std::make_unique<SerialReader>(port, fd, wake[0], wake[1], choice.counts, mailbox);
}

}  // namespace signals
