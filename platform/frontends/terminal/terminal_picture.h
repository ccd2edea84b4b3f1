// The terminal's picture of the graphics screen is drawn by libchafa, in a
// plugin (gdl-chafa.so) that the terminal loads when it first shows the
// graphics screen: a session that stays on text never maps chafa or glib.
#pragma once

#include <string>

#include "platform/frontends/terminal/terminal_cells.h"
#include "platform/frontends/terminal/terminal_layout.h"
#include "platform/video/screen_image.h"
#include "platform/video/video_adapter.h"

namespace platform {

enum class PixelProtocol { None, Kitty, Sixel };

class TerminalPicture {
 public:
  virtual ~TerminalPicture() = default;
  // The page's pixels as symbols over `box`; the cells that hold text are
  // left blank for the text placed over them.
  virtual void DrawSymbols(const GraphicsPage& page, const CellBox& box, TerminalCells& cells) = 0;
  // The picture as one image filling `box`, in the bytes of `protocol`.
  virtual std::string DrawPixels(const ScreenImage& picture, const CellBox& box,
                                 const TerminalSize& size, PixelProtocol protocol) = 0;
};

struct ChafaPlugin {
  static constexpr int kVersion = 1;
  TerminalPicture* (*new_picture)();
  // What the terminal can show, from its environment (kitty) and its answer
  // to the device attributes query (sixel).
  PixelProtocol (*detect_pixel_protocol)(bool answers_sixel);
};

// The plugin's table, loaded at the first call; nothing, with `error` the
// line to show, when it cannot be (an empty line in a build without it).
const ChafaPlugin* LoadChafa(std::string& error);

}  // namespace platform
