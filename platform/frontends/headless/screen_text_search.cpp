#include "platform/frontends/headless/screen_text_search.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <utility>

#include "platform/video/cp437.h"
#include "platform/video/utf8.h"

namespace platform {

namespace {

using GlyphCode = std::pair<std::string_view, std::uint8_t>;  // UTF-8 text, code

// Orders a glyph's entries against the glyph alone.
struct ByGlyph {
  bool operator()(const GlyphCode& entry, std::string_view glyph) const {
    return entry.first < glyph;
  }
  bool operator()(std::string_view glyph, const GlyphCode& entry) const {
    return glyph < entry.first;
  }
};

// The page's codes by the glyph they show, so that each glyph's codes stand
// together, smallest first.
struct GlyphGroups {
  std::array<GlyphCode, 256> by_glyph{};
  std::array<std::uint8_t, 256> same_glyph{};  // a code's smallest code with its glyph

  // The codes that show `glyph`, smallest first.
  std::span<const GlyphCode> CodesOf(std::string_view glyph) const {
    const auto [first, last] = std::equal_range(by_glyph.begin(), by_glyph.end(), glyph, ByGlyph{});
    return {first, last};
  }
};

const GlyphGroups& Groups() {
  static const GlyphGroups groups = [] {
    GlyphGroups made;
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      made.by_glyph[byte] = {Cp437ToUtf8(byte), byte};
    }
    std::sort(made.by_glyph.begin(), made.by_glyph.end());
    for (std::size_t i = 0; i < made.by_glyph.size(); ++i) {
      const bool starts_group = i == 0 || made.by_glyph[i].first != made.by_glyph[i - 1].first;
      const std::uint8_t code = made.by_glyph[i].second;
      made.same_glyph[code] = starts_group ? code : made.same_glyph[made.by_glyph[i - 1].second];
    }
    return made;
  }();
  return groups;
}

std::optional<std::string> ScreenCodes(std::string_view text) {
  std::string codes;
  for (const std::string_view glyph : Utf8Characters(text)) {
    // Most of a text is plain ASCII, shown by the code of its own byte.
    const auto byte = static_cast<std::uint8_t>(glyph[0]);
    if (glyph.size() == 1 && Cp437ToUtf8(byte) == glyph) {
      codes += static_cast<char>(Groups().same_glyph[byte]);
      continue;
    }
    const auto with_glyph = Groups().CodesOf(glyph);
    if (with_glyph.empty()) return std::nullopt;
    codes += static_cast<char>(with_glyph.front().second);
  }
  return codes;
}

}  // namespace

ScreenTextSearch::ScreenTextSearch(std::string_view utf8_text)
    : same_glyph_(Groups().same_glyph), codes_(ScreenCodes(utf8_text)) {
  if (codes_ && !codes_->empty()) {
    for (const auto& [glyph, code] :
         Groups().CodesOf(Cp437ToUtf8(static_cast<std::uint8_t>((*codes_)[0]))))
      first_codes_.push_back(code);
  }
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
  if (rows == 0) return false;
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
