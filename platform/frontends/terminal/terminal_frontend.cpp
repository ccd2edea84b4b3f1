#include "platform/frontends/terminal/terminal_frontend.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/video/cp437.h"

namespace platform {

namespace {

// Terminal state shared with the signal handlers, so any way out restores it.
termios saved_mode;
volatile std::sig_atomic_t terminal_taken = 0;

constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[2J";
constexpr char kLeaveScreen[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";
// Ctrl+C, SIGTERM and SIGHUP ask the host to leave (it rescues an unsaved
// run, then the terminal is restored on the way out); these end at once.
constexpr int kSignals[] = {SIGQUIT, SIGABRT, SIGSEGV};
constexpr auto kFrameInterval = std::chrono::milliseconds(15);
constexpr auto kEscapeWait = std::chrono::milliseconds(40);
// Mickeys the mouse driver counts for one text row and one column of pointer motion.
constexpr int kMickeysPerRow = 18;
constexpr int kMickeysPerColumn = 8;

void WriteAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void RestoreTerminal() {
  if (!terminal_taken) return;
  terminal_taken = 0;
  WriteAll(kLeaveScreen, sizeof kLeaveScreen - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_mode);
}

extern "C" void RestoreOnSignal(int signal_number) {
  RestoreTerminal();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// CGA colour numbers to the terminal's ANSI colour numbers.
constexpr int kAnsiOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Colour(int foreground, int background) {
  const int fg = (foreground & 8 ? 90 : 30) + kAnsiOfCga[foreground & 7];
  const int bg = 40 + kAnsiOfCga[background & 7];
  return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

// The graphics screen's attributes shown as text colours.
constexpr int kTextColourOfAttribute[4] = {0, 11, 13, 15};

}  // namespace

TerminalFrontend::TerminalFrontend(Host& host)
    : host_(host),
      decoder_(TerminalEvents{[this](std::string key) { host_.PushKey(std::move(key)); },
                              [this](int, int row) {
                                if (pointer_row_ >= 0)
                                  host_.mouse().Move(0, (row - pointer_row_) * kMickeysPerRow);
                                pointer_row_ = row;
                              },
                              [this](bool down) { host_.mouse().SetLeftButton(down); },
                              [this] { FrontendKey(); }}) {
  (void)kMickeysPerColumn;
}

TerminalFrontend::~TerminalFrontend() {
  Stop();
}

bool TerminalFrontend::Start(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "the terminal display needs a terminal; use --display headless";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &saved_mode) != 0) {
    error = std::string("cannot read the terminal's mode: ") + std::strerror(errno);
    return false;
  }
  termios raw = saved_mode;
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | ISTRIP));
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));  // ISIG stays: Ctrl+C quits
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  terminal_taken = 1;
  for (int signal_number : kSignals) std::signal(signal_number, RestoreOnSignal);
  std::atexit(RestoreTerminal);
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
    terminal_taken = 0;
    error = std::string("cannot set the terminal's mode: ") + std::strerror(errno);
    return false;
  }
  WriteAll(kEnterScreen, sizeof kEnterScreen - 1);
  started_ = true;
  Refresh(true);
  return true;
}

void TerminalFrontend::Stop() {
  if (!started_) return;
  started_ = false;
  RestoreTerminal();
}

void TerminalFrontend::ReadInput(int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, timeout_ms) > 0 && (input.revents & POLLIN)) {
    char bytes[256];
    const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
      last_byte_ = std::chrono::steady_clock::now();
    }
  }
  // A lone Esc stays ambiguous until no byte follows it for a moment.
  if (decoder_.Pending() && std::chrono::steady_clock::now() - last_byte_ > kEscapeWait) {
    decoder_.Flush();
  }
}

void TerminalFrontend::Pump() {
  if (started_) ReadInput(0);
}

void TerminalFrontend::Sleep(sim::Nanoseconds timeout) {
  Refresh();
  // Rounded up: a wait shorter than a millisecond must still sleep, not spin.
  const auto ms = static_cast<int>(
      std::min<sim::Nanoseconds>((timeout + sim::kMillisecond - 1) / sim::kMillisecond, 50));
  if (started_) {
    ReadInput(decoder_.Pending() ? std::min(ms, 10) : ms);
  }
}

void TerminalFrontend::Refresh(bool force) {
  if (!started_) return;
  if (host_.video().Beeps() != rung_beeps_) {
    rung_beeps_ = host_.video().Beeps();
    WriteAll("\a", 1);
  }
  const auto now = std::chrono::steady_clock::now();
  const bool changed = host_.video().Generation() != drawn_generation_ ||
                       host_.video().CursorVisible() != drawn_cursor_;
  if (!force && (!changed || now - last_frame_ < kFrameInterval)) return;
  last_frame_ = now;
  drawn_generation_ = host_.video().Generation();
  drawn_cursor_ = host_.video().CursorVisible();
  const std::string frame = RenderFrame();
  WriteAll(frame.data(), frame.size());
}

std::string TerminalFrontend::RenderFrame() const {
  const VideoAdapter& video = host_.video();
  std::string out = "\x1b[?25l\x1b[H";
  std::string current;
  const auto set_colour = [&](const std::string& colour) {
    if (colour != current) {
      out += colour;
      current = colour;
    }
  };
  for (int row = 0; row < kTextRows; ++row) {
    out += "\x1b[" + std::to_string(row + 1) + ";1H";
    for (int column = 0; column < kTextColumns; ++column) {
      const auto cell = static_cast<std::size_t>(row * kTextColumns + column);
      if (video.Mode() == ScreenMode::Text) {
        const TextCell c = video.Text(video.DisplayedPage())[cell];
        set_colour(Colour(c.attribute & 0x0F, (c.attribute >> 4) & 0x07));
        out += Cp437ToUtf8(c.character);
        continue;
      }
      const GraphicsPage& page = video.Graphics(video.DisplayedPage());
      const int x0 = column * kCellWidth, y0 = row * kCellHeight;
      if (page.characters[cell] != 0) {
        // Text on the graphics screen: the colour its glyph was drawn in.
        int attribute = 0;
        for (int y = 0; y < kCellHeight && attribute == 0; ++y)
          for (int x = 0; x < kCellWidth && attribute == 0; ++x)
            attribute = page.pixels[static_cast<std::size_t>((y0 + y) * kGraphicsWidth + x0 + x)];
        set_colour(Colour(kTextColourOfAttribute[attribute == 0 ? 3 : attribute], 0));
        out += Cp437ToUtf8(page.characters[cell]);
        continue;
      }
      // Pixels as braille dots: two columns of four dots for the 8x14 cell.
      static constexpr int kDotBits[4][2] = {
          {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
      int dots = 0;
      int attribute = 0;
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          const int value =
              page.pixels[static_cast<std::size_t>((y0 + y) * kGraphicsWidth + x0 + x)];
          if (value == 0) continue;
          dots |= kDotBits[std::min(y * 4 / kCellHeight, 3)][x / 4];
          attribute = std::max(attribute, value);
        }
      }
      set_colour(Colour(kTextColourOfAttribute[attribute], 0));
      if (dots == 0) {
        out += ' ';
      } else {
        const int code = 0x2800 + dots;
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
  }
  out += "\x1b[0m\x1b[26;1H\x1b[2K\x1b[7m F12 introduce the sample  Ctrl+C quit \x1b[0m";
  if (video.CursorVisible() && video.Mode() == ScreenMode::Text) {
    out += "\x1b[" + std::to_string(video.CursorRow()) + ";" +
           std::to_string(video.CursorColumn()) + "H\x1b[?25h";
  }
  return out;
}

}  // namespace platform
