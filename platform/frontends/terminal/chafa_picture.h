// The graphics screen drawn by libchafa: as symbols into the terminal's
// cells, or as an image in the terminal's pixel protocol (kitty, sixel).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/frontends/terminal/symbol_grid.h"
#include "platform/frontends/terminal/terminal_cells.h"
#include "platform/frontends/terminal/terminal_layout.h"
#include "platform/video/screen_image.h"
#include "platform/video/video_adapter.h"

namespace platform {

enum class PixelProtocol { None, Kitty, Sixel };

class ChafaPicture {
 public:
  ChafaPicture();
  ~ChafaPicture();
  ChafaPicture(const ChafaPicture&) = delete;
  ChafaPicture& operator=(const ChafaPicture&) = delete;

  // The page's pixels as symbols over `box`; the cells that hold text are
  // left blank for the text placed over them.
  void DrawSymbols(const GraphicsPage& page, const CellBox& box, TerminalCells& cells);
  // The picture as one image filling `box`, in the bytes of `protocol`.
  std::string DrawPixels(const ScreenImage& picture, const CellBox& box, const TerminalSize& size,
                         PixelProtocol protocol);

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

// What the terminal can show, from its environment (kitty) and its answer
// to the device attributes query (sixel).
PixelProtocol DetectPixelProtocol(bool answers_sixel);

}  // namespace platform
