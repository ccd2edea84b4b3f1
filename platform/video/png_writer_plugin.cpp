// libpng's writer of RGB pictures as the plugin the screen's snapshots load.
#include <png.h>

#include <cstdio>

#include "platform/plugins/plugin_loader.h"
#include "platform/video/png_plugin.h"

namespace {

std::string WritePng(const platform::ScreenImage& image, const std::filesystem::path& path) {
  const std::string failure = "Cannot write picture " + path.string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return failure;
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
  return std::fclose(file) == 0 ? "" : failure;
}

constexpr platform::PngPlugin kPngPlugin = {&WritePng};

}  // namespace

GDL_PLUGIN_ENTRY(int version, const void*) {
  return version == platform::PngPlugin::kVersion ? &kPngPlugin : nullptr;
}
