// The screen and the printer of gdl-analyze: both write to standard output,
// in the order the program produces them.
#pragma once

#include <ostream>

#include "platform/display.h"
#include "platform/printer.h"

namespace analyze {

// Text printed on the screen goes out as it stands, a line end as "\n";
// graphics and page handling have nothing to show.
class StdoutDisplay : public platform::Display {
 public:
  explicit StdoutDisplay(std::ostream& out) : out_(out) {}

  void SetScreenMode(platform::ScreenMode mode) override { mode_ = mode; }
  platform::ScreenMode Mode() const override { return mode_; }
  platform::VideoStateInfo VideoState() const override { return {}; }
  void SetPages(int, int) override {}
  int DrawnPage() const override { return 0; }
  int DisplayedPage() const override { return 0; }
  void CopyPage(int, int) override {}
  void Locate(int, int) override {}
  void ShowCursor(bool) override {}
  int CursorRow() const override { return 1; }
  int CursorColumn() const override { return 1; }
  void SetColor(int, int) override {}
  void Print(std::string_view bytes) override;
  void NewLine() override;
  void ClearScreen() override {}
  void SetViewport(int, int, int, int, int, int) override {}
  void SetWorld(double, double, double, double) override {}
  void ClearViewport() override {}
  void SetPixel(double, double, int) override {}
  void DrawLine(double, double, double, double, int) override {}
  void Draw(std::string_view) override {}
  int PixelAt(int, int) const override { return 0; }
  void Beep() override {}

 private:
  std::ostream& out_;
  platform::ScreenMode mode_ = platform::ScreenMode::Text;
};

// The printer's bytes, line ends included, unchanged.
class StdoutPrinter : public platform::Printer {
 public:
  explicit StdoutPrinter(std::ostream& out) : out_(out) {}
  void Write(std::string_view bytes) override;

 private:
  std::ostream& out_;
};

}  // namespace analyze
