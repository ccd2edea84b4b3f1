// Reads a PNG back for tests: is the pixel at a place on the paper inked?
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace printout::testing {

class PngPixels {
 public:
  explicit PngPixels(const std::string& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~PngPixels() { cairo_surface_destroy(surface_); }
  PngPixels(const PngPixels&) = delete;
  PngPixels& operator=(const PngPixels&) = delete;

  bool Loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  int Height() const { return cairo_image_surface_get_height(surface_); }

  // Pixel (x, y) as 0xRRGGBB; white outside the picture.
  std::uint32_t Rgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFF;
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, 4);
    return pixel & 0xFFFFFF;
  }
  // The green channel: 0 is black ink, 255 bare paper.
  int Level(int x, int y) const { return static_cast<int>((Rgb(x, y) >> 8) & 0xFF); }
  bool Inked(int x, int y) const { return Level(x, y) < 128; }

 private:
  cairo_surface_t* surface_;
};

}  // namespace printout::testing
