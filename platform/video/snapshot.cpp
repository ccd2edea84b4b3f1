#include "platform/video/snapshot.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/service_error.h"

namespace platform {

const std::array<Rgb, 16> kTextPalette = {{{0, 0, 0},
                                           {0, 0, 170},
                                           {0, 170, 0},
                                           {0, 170, 170},
                                           {170, 0, 0},
                                           {170, 0, 170},
                                           {170, 85, 0},
                                           {170, 170, 170},
                                           {85, 85, 85},
                                           {85, 85, 255},
                                           {85, 255, 85},
                                           {85, 255, 255},
                                           {255, 85, 85},
                                           {255, 85, 255},
                                           {255, 255, 85},
                                           {255, 255, 255}}};

const std::array<Rgb, 4> kGraphicsPalette = {
    {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  void Put(int x, int y, Rgb c) {
    const auto at = static_cast<std::size_t>((y * width + x) * 3);
    rgb[at] = c.r;
    rgb[at + 1] = c.g;
    rgb[at + 2] = c.b;
  }
};

Image RenderText(const VideoAdapter& video, const Font* font) {
  const int cell_height = font ? font->height : 16;
  Image image{kTextColumns * kCellWidth, kTextRows * cell_height, {}};
  image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
  const TextPage& page = video.Text(video.DisplayedPage());
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell cell = page[static_cast<std::size_t>(row * kTextColumns + column)];
      const Rgb fg = kTextPalette[cell.attribute & 0x0F];
      const Rgb bg = kTextPalette[(cell.attribute >> 4) & 0x07];
      for (int y = 0; y < cell_height; ++y) {
        const std::uint8_t bits = font ? font->Row(cell.character, y) : 0;
        for (int x = 0; x < kCellWidth; ++x) {
          image.Put(column * kCellWidth + x, row * cell_height + y, (bits & (0x80 >> x)) ? fg : bg);
        }
      }
    }
  }
  return image;
}

Image RenderGraphics(const VideoAdapter& video) {
  Image image{kGraphicsWidth, kGraphicsHeight, {}};
  image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
  const GraphicsPage& page = video.Graphics(video.DisplayedPage());
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      image.Put(
          x, y,
          kGraphicsPalette[page.pixels[static_cast<std::size_t>(y * kGraphicsWidth + x)] & 3]);
  return image;
}

}  // namespace

void WriteSnapshot(const VideoAdapter& video, const Font* text_font,
                   const std::filesystem::path& path) {
  const Image image =
      video.Mode() == ScreenMode::Text ? RenderText(video, text_font) : RenderGraphics(video);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw ServiceError("Cannot write picture " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw ServiceError("Cannot write picture " + path.string());
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y * image.width * 3));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) throw ServiceError("Cannot write picture " + path.string());
}

}  // namespace platform
