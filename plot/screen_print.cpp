#include "plot/screen_print.h"

#include <string>

#include "platform/display.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace gdl {

namespace {

constexpr char Esc = 27;
constexpr char LineEnd[] = "\r\n";
constexpr int PinCount = 8;

// ESC "L" (120 dots per inch) keeps the screen's 640 columns within an
// 8-inch line; the count goes low byte first.
std::string BitImageLine() {
  return std::string{Esc, 'L', static_cast<char>(platform::kGraphicsWidth % 256),
                     static_cast<char>(platform::kGraphicsWidth / 256)};
}

// The pins of screen column x for rows top to top + 7, the top row on the
// top pin; rows below the screen stay blank.
char ColumnPins(const platform::Display& screen, int x, int top) {
  int pins = 0;
  for (int pin = 0; pin < PinCount; ++pin) {
    const int y = top + pin;
    if (y < platform::kGraphicsHeight && screen.PixelAt(x, y) != 0) pins |= 0x80 >> pin;
  }
  return static_cast<char>(pins);
}

}  // namespace

void PrintDisplayedScreen() {
  auto& screen = platform::Screen();
  if (screen.Mode() != platform::ScreenMode::Graphics) return;
  // Pixels are read from the page drawn on: read the displayed one.
  const int drawn = screen.DrawnPage();
  const int displayed = screen.DisplayedPage();
  screen.SetPages(displayed, displayed);
  auto& printer = platform::Print();
  printer.Write(std::string{Esc, 'A', PinCount});
  for (int top = 0; top < platform::kGraphicsHeight; top += PinCount) {
    std::string line = BitImageLine();
    for (int x = 0; x < platform::kGraphicsWidth; ++x) line += ColumnPins(screen, x, top);
    printer.Write(line + LineEnd);
  }
  printer.Write(std::string{Esc, '2'});
  screen.SetPages(drawn, displayed);
}

}  // namespace gdl
