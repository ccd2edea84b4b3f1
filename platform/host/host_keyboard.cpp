#include "platform/host/host_keyboard.h"

#include "platform/host/host.h"
#include "platform/program_exit.h"

namespace platform {

namespace {
constexpr sim::Nanoseconds kPollCost = 5 * sim::kMicrosecond;
constexpr std::size_t kLongestLine = 255;
constexpr char kEnter = 13;
constexpr char kBackspace = 8;

[[noreturn]] void KeysRanOut() {
  throw ProgramExit{kExitScriptEnded, "The keys ran out before the program ended."};
}
}  // namespace

std::string HostKeyboard::ReadPending() {
  host_.Pump();
  if (host_.HasKey()) {
    last_empty_poll_stamp_ = ~0ULL;
    return host_.PopKey();
  }
  if (host_.WorkStamp() == last_empty_poll_stamp_) {
    // Nothing happened since the last empty poll: the foreground spins on
    // the keyboard, so let time pass until the next tick or key.
    if (host_.InputExhausted()) KeysRanOut();
    host_.Idle(host_.clock().NextTickAfter(host_.machine().Now()), Awaited::Person);
    if (host_.HasKey()) {
      last_empty_poll_stamp_ = ~0ULL;
      return host_.PopKey();
    }
  } else {
    host_.machine().Spend(kPollCost);
  }
  last_empty_poll_stamp_ = host_.WorkStamp();
  return "";
}

void HostKeyboard::AwaitKey() {
  host_.Pump();
  while (!host_.HasKey()) {
    if (host_.InputExhausted()) KeysRanOut();
    host_.Idle(host_.clock().NextTickAfter(host_.machine().Now()), Awaited::Person);
  }
}

std::string HostKeyboard::ReadWaiting() {
  AwaitKey();
  last_empty_poll_stamp_ = ~0ULL;
  return host_.PopKey();
}

std::string HostKeyboard::ReadLine() {
  auto& screen = host_.video();
  std::string line;
  screen.ShowCursor(true);
  for (;;) {
    const std::string key = ReadWaiting();
    if (key.size() != 1) continue;  // extended keys do not edit the line
    const char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int row = screen.CursorRow();
      const int column = screen.CursorColumn();
      if (column > 1) {
        screen.Locate(row, column - 1);
        screen.Print(" ");
        screen.Locate(row, column - 1);
      }
      screen.ShowCursor(true);
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || line.size() >= kLongestLine) continue;
    line += c;
    screen.Print(std::string_view(&c, 1));
    screen.ShowCursor(true);
  }
  screen.NewLine();
  screen.ShowCursor(false);
  return line;
}

}  // namespace platform
