#include "platform/video/snapshot.h"

#include <png.h>

#include <cstdio>
#include <string>

#include "platform/service_error.h"

namespace platform {

namespace {

void WritePng(const ScreenImage& image, const std::filesystem::path& path) {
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

}  // namespace

void WriteSnapshot(const VideoAdapter& video, const Font* text_font,
                   const std::filesystem::path& path) {
  WritePng(RenderScreen(video, text_font), path);
}

void WritePageSnapshot(const VideoAdapter& video, const Font* text_font, int page,
                       const std::filesystem::path& path) {
  const int pages = video.Mode() == ScreenMode::Text ? kTextPages : kGraphicsPages;
  if (page < 0 || page >= pages) {
    throw ServiceError("There is no video page " + std::to_string(page) + " to picture");
  }
  WritePng(RenderPage(video, text_font, page), path);
}

}  // namespace platform
