// A graphics page's pixels as the adapter's memory holds them: two bits a
// pixel, four pixels a byte with the leftmost in the top bits, 160 bytes a
// row. Clearing, copying and scrolling touch a quarter of the bytes one
// byte a pixel would.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "platform/display.h"

namespace platform {

namespace pixel_packing {

inline constexpr int kPixelsPerByte = 4;

// How far up its byte pixel x lies.
constexpr int Shift(int x) {
  return 6 - 2 * (x & (kPixelsPerByte - 1));
}

// One glyph row's eight pixels for each pattern of its bits, as the two
// bytes stored with 1 where a bit is set: times the colour it is the row.
inline constexpr std::array<std::uint16_t, 256> kGlyphRowPixels = [] {
  std::array<std::uint16_t, 256> rows{};
  for (int bits = 0; bits < 256; ++bits) {
    std::array<std::uint8_t, 2> bytes{};
    for (int x = 0; x < 8; ++x) {
      if (bits & (0x80 >> x))
        bytes[static_cast<std::size_t>(x / kPixelsPerByte)] |=
            static_cast<std::uint8_t>(1 << Shift(x));
    }
    rows[static_cast<std::size_t>(bits)] = std::bit_cast<std::uint16_t>(bytes);
  }
  return rows;
}();

}  // namespace pixel_packing

class PackedPixels {
 public:
  static constexpr int kPixelsPerByte = pixel_packing::kPixelsPerByte;
  static constexpr int kRowBytes = kGraphicsWidth / kPixelsPerByte;
  static_assert(kGraphicsWidth % kPixelsPerByte == 0, "rows are whole bytes");

  PackedPixels() = default;
  PackedPixels(const PackedPixels& other) : PackedPixels() { *this = other; }
  PackedPixels& operator=(const PackedPixels& other) {
    if (this != &other) std::memcpy(bytes_.get(), other.bytes_.get(), kSize);
    return *this;
  }

  int At(int x, int y) const { return (bytes_[Offset(x, y)] >> Shift(x)) & 3; }
  void Set(int x, int y, int attribute) {
    std::uint8_t& byte = bytes_[Offset(x, y)];
    byte = static_cast<std::uint8_t>((byte & ~(3 << Shift(x))) | ((attribute & 3) << Shift(x)));
  }

  // Row y as stored, for telling which rows changed.
  std::span<const std::uint8_t, kRowBytes> Row(int y) const {
    return std::span<const std::uint8_t, kRowBytes>(&bytes_[Offset(0, y)], kRowBytes);
  }
  // Row y one byte a pixel, the attribute in each.
  std::array<std::uint8_t, kGraphicsWidth> UnpackedRow(int y) const {
    std::array<std::uint8_t, kGraphicsWidth> pixels;
    const std::uint8_t* from = &bytes_[Offset(0, y)];
    for (int i = 0; i < kRowBytes; ++i) {
      for (int p = 0; p < kPixelsPerByte; ++p)
        pixels[static_cast<std::size_t>(i * kPixelsPerByte + p)] =
            static_cast<std::uint8_t>((from[i] >> Shift(p)) & 3);
    }
    return pixels;
  }

  void Clear() { std::memset(bytes_.get(), 0, kSize); }
  // Every pixel of the rectangle (inclusive), as Set would one by one.
  void Fill(int x1, int y1, int x2, int y2, int attribute) {
    const auto pattern = static_cast<std::uint8_t>(0x55 * (attribute & 3));
    const int first = x1 / kPixelsPerByte, last = x2 / kPixelsPerByte;
    // The pixels of the edge bytes inside the rectangle.
    auto left = static_cast<std::uint8_t>(0xFF >> (2 * (x1 % kPixelsPerByte)));
    const auto right = static_cast<std::uint8_t>(0xFF << Shift(x2));
    if (first == last) left &= right;
    for (int y = y1; y <= y2; ++y) {
      std::uint8_t* row = &bytes_[Offset(0, y)];
      row[first] = Blend(row[first], pattern, left);
      if (first == last) continue;
      std::memset(row + first + 1, pattern, static_cast<std::size_t>(last - first - 1));
      row[last] = Blend(row[last], pattern, right);
    }
  }
  // A glyph of kCellHeight rows (bit 7 the leftmost pixel) at (x, y), x a
  // multiple of 8, lit pixels in `colour` and the others 0.
  void PutGlyph(int x, int y, const std::uint8_t* rows, int colour) {
    static_assert(kCellWidth == 2 * kPixelsPerByte, "a glyph row is two bytes");
    std::uint8_t* to = &bytes_[Offset(x, y)];
    const auto times = static_cast<std::uint16_t>(colour & 3);
    for (int r = 0; r < kCellHeight; ++r, to += kRowBytes) {
      const auto packed =
          static_cast<std::uint16_t>(pixel_packing::kGlyphRowPixels[rows[r]] * times);
      std::memcpy(to, &packed, sizeof packed);
    }
  }
  // Moves every row `rows` up; the rows left at the bottom are 0.
  void ScrollUp(int rows) {
    const auto band = static_cast<std::size_t>(rows) * kRowBytes;
    std::memmove(bytes_.get(), bytes_.get() + band, kSize - band);
    std::memset(bytes_.get() + kSize - band, 0, band);
  }

  friend bool operator==(const PackedPixels& a, const PackedPixels& b) {
    return std::memcmp(a.bytes_.get(), b.bytes_.get(), kSize) == 0;
  }

 private:
  static std::size_t Offset(int x, int y) {
    // Unsigned: the pixels are on the screen, and the division is a shift.
    return static_cast<std::size_t>(y) * kRowBytes + static_cast<unsigned>(x) / kPixelsPerByte;
  }
  static int Shift(int x) { return pixel_packing::Shift(x); }
  static std::uint8_t Blend(std::uint8_t byte, std::uint8_t pattern, std::uint8_t mask) {
    return static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
  }

  static constexpr std::size_t kSize = std::size_t{kRowBytes} * kGraphicsHeight;
  struct Free {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
  };
  // From calloc, which clears only memory the process may have used before:
  // memory fresh from the system is zero already, untouched until drawn on.
  static std::unique_ptr<std::uint8_t[], Free> Zeroed() {
    auto* bytes = static_cast<std::uint8_t*>(std::calloc(kSize, 1));
    if (bytes == nullptr) throw std::bad_alloc();
    return std::unique_ptr<std::uint8_t[], Free>(bytes);
  }

  std::unique_ptr<std::uint8_t[], Free> bytes_ = Zeroed();
};

}  // namespace platform
