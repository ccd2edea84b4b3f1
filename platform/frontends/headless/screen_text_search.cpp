#include "platform/frontends/headless/screen_text_search.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/video/cp437.h"
#include "platform/video/utf8.h"

namespace platform {

namespace {

// Every code of the page grouped by the glyph it shows, each group named by
// its smallest code.
struct GlyphGroups {
  std::array<std::uint8_t, 256> same_glyph{};             // a code's smallest code with its glyph
  std::array<std::vector<std::uint8_t>, 256> codes_of{};  // under the smallest code
  std::unordered_map<std::string_view, std::uint8_t> first_with_glyph;  // by UTF-8 text
};

const GlyphGroups& Groups() {
  static const GlyphGroups groups = [] {
    GlyphGroups made;
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      const std::uint8_t first =
          made.first_with_glyph.try_emplace(Cp437ToUtf8(byte), byte).first->second;
      made.same_glyph[byte] = first;
      made.codes_of[first].push_back(byte);
    }
    return made;
  }();
  return groups;
}

std::optional<std::string> ScreenCodes(std::string_view text) {
  const auto& first_with_glyph = Groups().first_with_glyph;
  std::string codes;
  for (const std::string_view glyph : Utf8Characters(text)) {
    const auto found = first_with_glyph.find(glyph);
    if (found == first_with_glyph.end()) return std::nullopt;
    codes += static_cast<char>(found->second);
  }
  return codes;
}

}  // namespace

ScreenTextSearch::ScreenTextSearch(std::string_view utf8_text)
    : same_glyph_(Groups().same_glyph), codes_(ScreenCodes(utf8_text)) {
  if (codes_ && !codes_->empty())
    first_codes_ = Groups().codes_of[static_cast<std::uint8_t>((*codes_)[0])];
}

bool ScreenTextSearch::StartsAt(const std::uint8_t* bytes, std::size_t stride, int at) const {
  const std::string& codes = *codes_;
  if (at % kTextColumns + static_cast<int>(codes.size()) > kTextColumns) return false;
  const std::uint8_t* cell = bytes + static_cast<std::size_t>(at) * stride;
  for (std::size_t i = 0; i < codes.size(); ++i, cell += stride) {
    if (same_glyph_[*cell] != static_cast<std::uint8_t>(codes[i])) return false;
  }
  return true;
}

// Whether the text stands within rows `first_row` to before `end_row` of the
// 80x25 cells whose characters are every `stride`th byte from `bytes`:
// memchr finds each code of the first glyph, and the comparison goes on
// from there.
bool ScreenTextSearch::InCells(const std::uint8_t* bytes, std::size_t stride, int first_row,
                               int end_row) const {
  const std::uint8_t* const begin =
      bytes + static_cast<std::size_t>(first_row * kTextColumns) * stride;
  const std::uint8_t* const end = bytes + static_cast<std::size_t>(end_row * kTextColumns) * stride;
  for (const std::uint8_t code : first_codes_) {
    const std::uint8_t* from = begin;
    while (const void* hit = std::memchr(from, code, static_cast<std::size_t>(end - from))) {
      const auto* byte = static_cast<const std::uint8_t*>(hit);
      const auto offset = static_cast<std::size_t>(byte - bytes);
      // In a text page the bytes between the characters are their attributes.
      if (offset % stride == 0 && StartsAt(bytes, stride, static_cast<int>(offset / stride)))
        return true;
      from = byte + 1;
    }
  }
  return false;
}

bool ScreenTextSearch::OnDisplayedScreen(const VideoAdapter& video, std::uint32_t rows) const {
  if (!codes_) return false;
  if (codes_->empty()) return true;
  const int page = video.DisplayedPage();
  static_assert(sizeof(TextCell) == 2 && offsetof(TextCell, character) == 0,
                "a text cell is its character byte, then its attribute");
  const bool text = video.Mode() == ScreenMode::Text;
  const auto* bytes = text ? reinterpret_cast<const std::uint8_t*>(video.Text(page).data())
                           : video.CharactersOf(page).data();
  const std::size_t stride = text ? sizeof(TextCell) : 1;
  // Each run of rows is searched as one stretch of cells.
  while (rows != 0) {
    const int first = std::countr_zero(rows);
    const int end = first + std::countr_one(rows >> first);
    if (InCells(bytes, stride, first, end)) return true;
    rows &= ~0ULL << end;
  }
  return false;
}

}  // namespace platform
