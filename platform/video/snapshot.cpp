#include "platform/video/snapshot.h"

#include <string>

#include "platform/plugins/plugin_loader.h"
#include "platform/service_error.h"
#include "platform/video/png_plugin.h"

namespace platform {

namespace {

const PngPlugin& LoadedPngPlugin() {
  static constexpr LibraryPackage kZlib[] = {{"libz.so", "zlib1g"}};
  static constexpr PluginPart kPngPart = {"gdl-png.so", "snap (a picture of the screen)",
                                          "libpng16-16", kZlib};
  static const PngPlugin* loaded = nullptr;
  if (!loaded) {
    std::string error;
    loaded = LoadPluginTable<PngPlugin>(kPngPart, nullptr, error);
    if (!loaded) throw ServiceError(error);
  }
  return *loaded;
}

void WritePng(const ScreenImage& image, const std::filesystem::path& path) {
  if (const std::string failure = LoadedPngPlugin().write_png(image, path); !failure.empty()) {
    throw ServiceError(failure);
  }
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
