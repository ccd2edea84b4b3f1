// The graphics screen drawn by libchafa: as symbols into the terminal's
// cells, or as an image in the terminal's pixel protocol (kitty, sixel).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/frontends/terminal/symbol_grid.h"
#include "platform/frontends/terminal/terminal_picture.h"

namespace platform {

class ChafaPicture : public TerminalPicture {
 public:
  ChafaPicture();
  ~ChafaPicture() override;
  ChafaPicture(const ChafaPicture&) = delete;
  ChafaPicture& operator=(const ChafaPicture&) = delete;

  void DrawSymbols(const GraphicsPage& page, const CellBox& box, TerminalCells& cells) override;
  std::string DrawPixels(const ScreenImage& picture, const CellBox& box, const TerminalSize& size,
                         PixelProtocol protocol) override;

 private:
  struct Canvas;
  // Converts the cells `part` of the symbols' box from the page into drawn_cells_.
  void ConvertSymbols(const GraphicsPage& page, const CellRect& part);

  std::unique_ptr<Canvas> symbols_, pixels_;
  // The page last converted to symbols and the cells it made: text that
  // changes over an unchanged picture costs no new conversion.
  GraphicsPage drawn_page_;
  std::vector<TerminalCell> drawn_cells_;
};

PixelProtocol DetectPixelProtocol(bool answers_sixel);

}  // namespace platform
