// The search of a keys file's `until`: whether a text stands on the displayed
// screen, compared glyph by glyph as a reader of the screen sees it, so that a
// blank cell and code 0 both read as a space.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/video_adapter.h"

namespace platform {

class ScreenTextSearch {
 public:
  explicit ScreenTextSearch(std::string_view utf8_text);

  // Whether the text stands within the given rows (bit r for row r from 0)
  // of the displayed screen; a text never spans two rows. Never, when a
  // character of the text is not on the code page.
  bool OnDisplayedScreen(const VideoAdapter& video, std::uint32_t rows) const;

 private:
  bool InCells(const std::uint8_t* bytes, std::size_t stride, int first_row, int end_row) const;
  bool StartsAt(const std::uint8_t* bytes, std::size_t stride, int at) const;

  const std::array<std::uint8_t, 256>& same_glyph_;
  // The text in the screen's codes, each the smallest code of its glyph.
  std::optional<std::string> codes_;
  // Every code that shows the text's first glyph: the search looks for each.
  std::vector<std::uint8_t> first_codes_;
};

}  // namespace platform
