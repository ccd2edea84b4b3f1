#include "platform/frontends/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/frontends/terminal/graphics_text.h"
#include "platform/status_notes.h"
#include "platform/video/cp437.h"

namespace platform {

namespace {

// Terminal state shared with the signal handlers, so any way out restores it.
termios saved_mode;
int taken_input = -1, taken_output = -1;
volatile std::sig_atomic_t terminal_taken = 0;
volatile std::sig_atomic_t size_changed = 0;

constexpr char kEnterScreen[] =
    "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[0m\x1b[2J\x1b[22;0t";
constexpr char kLeaveScreen[] =
    "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l\x1b[23;0t";
// Crash signals only: Ctrl+C, SIGTERM and SIGHUP belong to the host, which
// ends the program in order and restores the terminal on the way.
constexpr int kCrashSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr auto kFrameInterval = std::chrono::milliseconds(15);
// A graphics frame composes the whole picture's cells even when chafa
// converts only those a point changed: a running plot is shown four times a
// second, not at each of its points. The first change after a quiet spell
// shows at once.
constexpr auto kGraphicsFrameInterval = std::chrono::milliseconds(250);
// Pixel images are large: a running plot is sent a few times a second, not at every point.
constexpr auto kImageInterval = std::chrono::milliseconds(200);
constexpr auto kEscapeWait = std::chrono::milliseconds(40);
constexpr auto kReadInterval = std::chrono::milliseconds(1);
constexpr auto kSixelAnswerWait = std::chrono::milliseconds(300);
// Longest sleep without looking at the screen, so notes and resizes show promptly.
constexpr sim::Nanoseconds kLongestSleep = 50 * sim::kMillisecond;
// Mickeys the mouse driver counts for one text row of pointer motion.
constexpr int kMickeysPerRow = 18;
constexpr char kKeysHelp[] = "F12 introduce the sample  Ctrl+C quit";
constexpr char kTitle[] = "GDL";
// The graphics screen's attributes shown as text colours.
constexpr std::uint8_t kTextColourOfAttribute[4] = {0, 11, 13, 15};

void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void RestoreTerminal() {
  if (!terminal_taken) return;
  terminal_taken = 0;
  WriteAll(taken_output, kLeaveScreen, sizeof kLeaveScreen - 1);
  tcsetattr(taken_input, TCSAFLUSH, &saved_mode);
}

extern "C" void RestoreOnSignal(int signal_number) {
  RestoreTerminal();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

extern "C" void NoteSizeChange(int) {
  size_changed = 1;
}

std::string Utf8Of(std::uint8_t character) {
  return std::string(Cp437ToUtf8(character));
}

std::string Sanitised(std::string text) {
  // Notes go into the terminal's title: no control bytes may end it early.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  return text;
}

}  // namespace

TerminalFrontend::TerminalFrontend(Host& host, TerminalOptions options)
    : host_(host),
      options_(options),
      decoder_(TerminalEvents{[this](std::string key) { host_.PushKey(std::move(key)); },
                              [this](int, int row) {
                                if (pointer_row_ >= 0)
                                  host_.MoveMouse(0, (row - pointer_row_) * kMickeysPerRow);
                                pointer_row_ = row;
                              },
                              [this](bool down) { host_.SetMouseButton(down); },
                              [this] { FrontendKey(); }}) {}

TerminalFrontend::~TerminalFrontend() {
  Stop();
}

bool TerminalFrontend::Start(std::string& error) {
  if (!isatty(options_.input) || !isatty(options_.output)) {
    error = "the terminal display needs a terminal; use --display headless";
    return false;
  }
  if (tcgetattr(options_.input, &saved_mode) != 0) {
    error = std::string("cannot read the terminal's mode: ") + std::strerror(errno);
    return false;
  }
  termios raw = saved_mode;
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | ISTRIP));
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));  // ISIG stays: Ctrl+C quits
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  taken_input = options_.input;
  taken_output = options_.output;
  terminal_taken = 1;
  for (int signal_number : kCrashSignals) std::signal(signal_number, RestoreOnSignal);
  static bool restore_registered = false;
  if (!restore_registered) std::atexit(RestoreTerminal);
  restore_registered = true;
  if (tcsetattr(options_.input, TCSAFLUSH, &raw) != 0) {
    terminal_taken = 0;
    error = std::string("cannot set the terminal's mode: ") + std::strerror(errno);
    return false;
  }
  // SIGWINCH stays blocked but while the frontend sleeps, so a resize wakes it at once.
  sigset_t winch;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &winch, &mask_while_waiting_);
  sigdelset(&mask_while_waiting_, SIGWINCH);
  struct sigaction on_resize {};
  on_resize.sa_handler = NoteSizeChange;
  sigemptyset(&on_resize.sa_mask);
  sigaction(SIGWINCH, &on_resize, nullptr);

  WriteAll(options_.output, kEnterScreen, sizeof kEnterScreen - 1);
  started_ = true;
  const bool inside_tmux = std::getenv("TMUX") != nullptr;
  // The terminal is asked now, before any key is read; which protocol it
  // has is settled when the picture's plugin is loaded.
  if (options_.graphics == TerminalGraphics::Pixels) {
    pixels_wanted_ = answers_sixel_ = true;
  } else if (options_.graphics == TerminalGraphics::Auto && !inside_tmux) {
    pixels_wanted_ = true;
    answers_sixel_ = AnswersSixel();
  }
  size_changed = 1;
  Refresh(true);
  return true;
}

void TerminalFrontend::Stop() {
  if (!started_) return;
  started_ = false;
  RestoreTerminal();
}

bool TerminalFrontend::AnswersSixel() {
  // The primary device attributes: a terminal with sixel graphics lists 4.
  WriteAll(options_.output, "\x1b[c", 3);
  std::string answer;
  const auto give_up = std::chrono::steady_clock::now() + kSixelAnswerWait;
  while (std::chrono::steady_clock::now() < give_up) {
    pollfd input{options_.input, POLLIN, 0};
    if (::poll(&input, 1, 10) <= 0) continue;
    char byte;
    if (::read(options_.input, &byte, 1) != 1) break;
    answer += byte;
    const auto start = answer.find("\x1b[?");
    if (start == std::string::npos || byte != 'c') continue;
    // Anything typed before the answer is the operator's.
    decoder_.Feed(answer.substr(0, start));
    // Appended: GCC 12 -O3 warns falsely (-Wrestrict) on ";" + string.
    std::string parameters = ";";
    parameters += answer.substr(start + 3, answer.size() - start - 4);
    parameters += ";";
    return parameters.find(";4;") != std::string::npos;
  }
  decoder_.Feed(answer);
  return false;
}

void TerminalFrontend::ReadInput(sim::Nanoseconds timeout) {
  const timespec wait{static_cast<time_t>(timeout / sim::kSecond),
                      static_cast<long>(timeout % sim::kSecond)};
  pollfd input{options_.input, POLLIN, 0};
  if (::ppoll(&input, 1, &wait, &mask_while_waiting_) > 0 && (input.revents & POLLIN)) {
    char bytes[256];
    const ssize_t got = ::read(options_.input, bytes, sizeof bytes);
    if (got > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
      last_byte_ = std::chrono::steady_clock::now();
    }
  }
  last_read_ = std::chrono::steady_clock::now();
  // A lone Esc stays ambiguous until no byte follows it for a moment.
  if (decoder_.Pending() && last_read_ - last_byte_ > kEscapeWait) {
    decoder_.Flush();
  }
}

void TerminalFrontend::Pump() {
  // The program pumps at every idle point, often right after a sleep that
  // read the terminal: a millisecond late is never felt.
  if (started_ && std::chrono::steady_clock::now() - last_read_ >= kReadInterval) ReadInput(0);
}

void TerminalFrontend::Sleep(sim::Nanoseconds timeout) {
  if (!started_) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(timeout);
  // A frame that would still be going at the due time waits for a later gap.
  if (budget_.Fits(timeout)) Refresh();
  const auto time_left = std::chrono::duration_cast<std::chrono::nanoseconds>(
      deadline - std::chrono::steady_clock::now());
  sim::Nanoseconds wait = std::clamp<sim::Nanoseconds>(time_left.count(), 0, kLongestSleep);
  if (decoder_.Pending()) {
    const auto left = kEscapeWait - (std::chrono::steady_clock::now() - last_byte_);
    wait = std::clamp<sim::Nanoseconds>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() + 1, 0, wait);
  }
  ReadInput(wait);
  // A resize while asleep is drawn now, not at the next sleep.
  if (size_changed) Refresh(true);
}

void TerminalFrontend::FollowSize() {
  size_changed = 0;
  winsize window{};
  if (ioctl(options_.output, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    size_.columns = window.ws_col;
    size_.rows = window.ws_row;
    size_.cell_width = window.ws_xpixel / window.ws_col;
    size_.cell_height = window.ws_ypixel / window.ws_row;
  }
  layout_ = LayOut(size_);
  cells_.Resize(size_.columns, size_.rows);
  drawn_image_ = ~0ULL;
  drawn_cursor_ = {};
  drawn_title_.clear();
  Send("\x1b[?25l\x1b[0m\x1b[2J");
}

void TerminalFrontend::Refresh(bool force) {
  if (!started_) return;
  const VideoAdapter& video = host_.video();
  std::string out;
  if (video.Beeps() != rung_beeps_) {
    rung_beeps_ = video.Beeps();
    out += '\a';
  }
  if (size_changed) {
    FollowSize();
    force = true;
  }
  const auto now = std::chrono::steady_clock::now();
  const bool changed =
      video.Generation() != drawn_generation_ || Notes().Generation() != drawn_notes_;
  const auto interval =
      video.Mode() == ScreenMode::Graphics ? kGraphicsFrameInterval : kFrameInterval;
  // A status shown for a while in row 25 gives the row back to the program.
  const bool passing_over = passing_shown_ && now >= passing_until_;
  if (!force && !passing_over && (!changed || now - last_frame_ < interval)) {
    Send(out);
    return;
  }
  last_frame_ = now;
  drawn_generation_ = video.Generation();
  drawn_notes_ = Notes().Generation();

  cells_.Clear();
  if (protocol_ != PixelProtocol::None && video.Mode() != drawn_mode_) {
    // A pixel image stays under text written over it: the screen starts afresh.
    if (protocol_ == PixelProtocol::Kitty) out += "\x1b_Ga=d,q=2\x1b\\";
    out += "\x1b[0m\x1b[2J";
    cells_.ScreenCleared();
    drawn_image_ = ~0ULL;
  }
  drawn_mode_ = video.Mode();
  std::string image;
  if (layout_.too_small) {
    const std::string lines[] = {"The terminal is " + std::to_string(size_.columns) + "x" +
                                     std::to_string(size_.rows) + "; the program needs " +
                                     std::to_string(kNeededColumns) + "x" +
                                     std::to_string(kNeededRows) + ".",
                                 "Enlarge it to go on: the program keeps running."};
    for (int i = 0; i < 2; ++i) {
      const int top = std::max(1, size_.rows / 2 + i);
      const int left = std::max(1, (size_.columns - static_cast<int>(lines[i].size())) / 2 + 1);
      for (std::size_t c = 0; c < lines[i].size(); ++c)
        cells_.Put(top, left + static_cast<int>(c), {std::string(1, lines[i][c]), 15, 0});
    }
  } else if (video.Mode() == ScreenMode::Text) {
    ComposeText();
  } else {
    ComposeGraphics(image);
  }
  ComposeStatus(out, now);

  const std::string cells = cells_.Flush();
  Cursor cursor;
  if (!layout_.too_small && video.Mode() == ScreenMode::Text && video.CursorVisible()) {
    cursor = {true, video.CursorRow(), video.CursorColumn()};
  }
  if (!cells.empty() || !image.empty() || cursor != drawn_cursor_) {
    if (drawn_cursor_.visible) out += "\x1b[?25l";
    out += cells;
    out += image;
    if (cursor.visible) {
      out +=
          "\x1b[" + std::to_string(cursor.row) + ";" + std::to_string(cursor.column) + "H\x1b[?25h";
    }
    drawn_cursor_ = cursor;
  }
  Send(out);
  budget_.Took(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - now)
          .count());
}

void TerminalFrontend::ComposeText() {
  const VideoAdapter& video = host_.video();
  const TextPage& page = video.Text(video.DisplayedPage());
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell c = page[static_cast<std::size_t>(row * kTextColumns + column)];
      // Bit 7 of the attribute is blinking, not a bright background.
      cells_.Put(row + 1, column + 1,
                 {Utf8Of(c.character), static_cast<std::uint8_t>(c.attribute & 0x0F),
                  static_cast<std::uint8_t>((c.attribute >> 4) & 0x07)});
    }
  }
}

// Without its plugin the graphics screen shows its text only, and the
// status line says what to install: the session goes on.
bool TerminalFrontend::LoadPicture() {
  if (!picture_loaded_) {
    picture_loaded_ = true;
    std::string error;
    if (const ChafaPlugin* chafa = LoadChafa(error)) {
      picture_.reset(chafa->new_picture());
      if (pixels_wanted_) protocol_ = chafa->detect_pixel_protocol(answers_sixel_);
    } else if (!error.empty()) {
      Notes().Post("picture", error);
    }
  }
  return picture_ != nullptr;
}

void TerminalFrontend::ComposeGraphics(std::string& image) {
  const VideoAdapter& video = host_.video();
  const GraphicsPage& page = video.Graphics(video.DisplayedPage());
  const CellBox& box = layout_.picture;
  const bool drawn = LoadPicture();
  if (protocol_ == PixelProtocol::None) {
    if (drawn) picture_->DrawSymbols(page, box, cells_);
    for (const PlacedCharacter& placed : PlaceGraphicsText(page, box)) {
      cells_.Put(placed.row, placed.column,
                 {Utf8Of(placed.character), kTextColourOfAttribute[placed.attribute & 3], 0});
    }
    return;
  }
  // The image covers its box; the cells under it stay blank.
  const auto now = std::chrono::steady_clock::now();
  if (drawn_image_ == video.Generation() || now - last_image_ < kImageInterval) {
    // Not yet: the frame after the interval sends it.
    if (drawn_image_ != video.Generation()) drawn_generation_ = ~0ULL;
    return;
  }
  last_image_ = now;
  drawn_image_ = video.Generation();
  if (protocol_ == PixelProtocol::Kitty) image += "\x1b_Ga=d,q=2\x1b\\";
  image += "\x1b[" + std::to_string(box.top) + ";" + std::to_string(box.left) + "H";
  image += picture_->DrawPixels(RenderScreen(video, nullptr), box, size_, protocol_);
}

void TerminalFrontend::ComposeStatus(std::string& out, std::chrono::steady_clock::time_point now) {
  const std::string notes = Notes().Line();
  if (layout_.status_row != 0) {
    PutStatusLine(layout_.status_row, notes);
    return;
  }
  // With no row to spare the status goes to the title, never over a program row.
  const std::string title =
      Sanitised(notes.empty() ? std::string(kTitle) + "  " + kKeysHelp
                              : std::string(kTitle) + "  " + notes + "  " + kKeysHelp);
  if (title != drawn_title_) {
    out += "\x1b]2;" + title + "\x07";
    drawn_title_ = title;
  }
  // Many terminals show no title: a new status also shows for a while in
  // row 25 when the program has nothing there.
  if (layout_.too_small) return;
  const bool blank = ProgramRowBlank(kNeededRows);
  if (notes != passing_text_) {
    passing_text_ = notes;
    if (!notes.empty() && blank) passing_until_ = now + options_.passing_status;
  }
  passing_shown_ = blank && now < passing_until_;
  if (passing_shown_) PutStatusLine(kNeededRows, notes);
}

void TerminalFrontend::PutStatusLine(int row, const std::string& notes) {
  // The notes at the left, the keys at the right where there is room.
  std::string line = " " + notes;
  const int help_at = size_.columns - static_cast<int>(sizeof kKeysHelp);
  if (static_cast<int>(line.size()) + 2 <= help_at) {
    line.resize(static_cast<std::size_t>(help_at), ' ');
    line += kKeysHelp;
  }
  const std::string cp437 = Utf8ToCp437(line);
  for (int column = 1; column <= size_.columns; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    const std::uint8_t character =
        index < cp437.size() ? static_cast<std::uint8_t>(cp437[index]) : ' ';
    cells_.Put(row, column, {Utf8Of(character), 0, 7});
  }
}

bool TerminalFrontend::ProgramRowBlank(int row) const {
  const VideoAdapter& video = host_.video();
  const int page = video.DisplayedPage();
  const auto first = static_cast<std::size_t>((row - 1) * kTextColumns);
  if (video.Mode() == ScreenMode::Text) {
    const TextPage& text = video.Text(page);
    return std::all_of(
        text.begin() + first, text.begin() + first + kTextColumns, [](const TextCell& cell) {
          return (cell.character == ' ' || cell.character == 0) && (cell.attribute & 0x70) == 0;
        });
  }
  const GraphicsPage& graphics = video.Graphics(page);
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
    const auto bytes = graphics.pixels.Row(y);
    if (!std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; }))
      return false;
  }
  return true;
}

void TerminalFrontend::Send(const std::string& bytes) const {
  WriteAll(options_.output, bytes.data(), bytes.size());
}

}  // namespace platform
