// A display for commands without a screen: printed text goes to a sink as
// it stands, a line end as "\n"; pages, colours and graphics have nothing
// to show.
#pragma once

#include <functional>
#include <string_view>

#include "platform/display.h"

namespace platform {

class TextStreamDisplay : public Display {
 public:
  explicit TextStreamDisplay(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}

  void SetScreenMode(ScreenMode mode) override { mode_ = mode; }
  ScreenMode Mode() const override { return mode_; }
  VideoStateInfo VideoState() const override { return {}; }
  void SetPages(int, int) override {}
  int DrawnPage() const override { return 0; }
  int DisplayedPage() const override { return 0; }
  void CopyPage(int, int) override {}
  void Locate(int, int) override {}
  void ShowCursor(bool) override {}
  int CursorRow() const override { return row_; }
  int CursorColumn() const override { return column_; }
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
  std::function<void(std::string_view)> sink_;
  ScreenMode mode_ = ScreenMode::Text;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace platform
