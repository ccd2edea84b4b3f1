// A pop-up window's description: fifteen 16-bit fields, and the line array
// whose bounds the open operations check.
#pragma once

#include <string>
#include <vector>

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr Integer KindShow = 0;
inline constexpr Integer KindWaitKey = 1;
inline constexpr Integer KindMenu = 2;
inline constexpr Integer KindPanel = 3;

struct WindowRecord {
  Integer Kind = 0;
  Integer Edge = 0;
  Integer Row = 0;
  Integer Col = 0;
  Integer FrameFg = 0;
  Integer FrameBg = 0;
  Integer TextFg = 0;
  Integer TextBg = 0;
  Integer HighFg = 0;
  Integer HighBg = 0;
  Integer TitleFg = 0;
  Integer TitleBg = 0;
  Integer FootFg = 0;
  Integer FootBg = 0;
  Integer Result = 0;
};

// An array of texts with its declared bounds: entries LowerBound to
// UpperBound(), the first at Lines[0].
struct LineArray {
  int LowerBound = 1;
  std::vector<std::string> Lines;

  LineArray() = default;
  explicit LineArray(int count) : Lines(static_cast<std::size_t>(count)) {}
  int UpperBound() const { return LowerBound + static_cast<int>(Lines.size()) - 1; }
  std::string& operator()(int index) {
    return Lines.at(static_cast<std::size_t>(index - LowerBound));
  }
  const std::string& operator()(int index) const {
    return Lines.at(static_cast<std::size_t>(index - LowerBound));
  }
};

}  // namespace gdl
