// The grid of dots the graphics screen's symbols are made of, two across and
// four down a terminal cell as braille has them, and which of the picture's
// cells a change of the screen reaches, so only those are converted again.
#pragma once

#include "platform/frontends/terminal/terminal_layout.h"
#include "platform/video/video_adapter.h"

namespace platform {

inline constexpr int kDotsAcross = 2, kDotsDown = 4;

// The screen pixels [first, last) that dot `dot` of `dots` covers along a
// side of `pixels`: never none, so a picture larger than the screen still
// shows every dot.
struct DotSpan {
  int first = 0, last = 0;
};
inline DotSpan SpanOfDot(int dot, int dots, int pixels) {
  const int first = dot * pixels / dots;
  const int last = (dot + 1) * pixels / dots;
  return {first, last > first ? last : first + 1};
}

// Cells of a picture's box, from 0: columns [left, right), rows [top, bottom).
struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The smallest rectangle of `box`'s cells holding every cell whose dots cover
// a pixel that differs between the pages or lies in a program cell whose
// text came or went (text blanks the pixels under it).
CellRect ChangedCells(const GraphicsPage& before, const GraphicsPage& after, const CellBox& box);

}  // namespace platform
