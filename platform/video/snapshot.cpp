#include "platform/video/snapshot.h"

#include <png.h>

#include <cstdio>

#include "platform/service_error.h"

namespace platform {

void WriteSnapshot(const VideoAdapter& video, const Font* text_font,
                   const std::filesystem::path& path) {
  const ScreenImage image = RenderScreen(video, text_font);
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
