// The text written on the graphics screen, placed over its scaled picture:
// each run of words side by side from the cell where it starts, every cell
// under text blank as the pixels under it are, and the windows' frames
// stretched with the picture around their lines, title and footer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontends/terminal/terminal_layout.h"
#include "platform/video/video_adapter.h"

namespace platform {

struct PlacedCharacter {
  int row = 0, column = 0;     // terminal cells from 1
  std::uint8_t character = 0;  // code page 437
  int attribute = 0;           // the graphics attribute its glyph was drawn in

  friend bool operator==(const PlacedCharacter&, const PlacedCharacter&) = default;
};

// In the order they go on the terminal: later characters cover earlier ones.
std::vector<PlacedCharacter> PlaceGraphicsText(const GraphicsPage& page, const CellBox& box);

// The terminal cell where program cell `index` (from 0) of `count` starts in a span of `size`.
inline int ScaledCell(int start, int size, int index, int count) {
  return start + index * size / count;
}

}  // namespace platform
