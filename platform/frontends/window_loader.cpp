#include "platform/frontends/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/leave_request.h"

namespace platform {

namespace {

// The plugin's calls into the platform that a session may not otherwise
// make: named here so the program carries them for it.
[[gnu::used]] constexpr void (*kForThePlugin[])(int) noexcept = {&RequestLeave};

constexpr char kPluginName[] = "gdl-window.so";

// Beside the program in the build folder, else where the installation put
// it: relative to the program, so an installation can move, then where it was meant to go.
std::vector<std::filesystem::path> PluginPlaces() {
  std::vector<std::filesystem::path> places;
  std::error_code ignored;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  if (!program.empty()) {
    places.push_back(program.parent_path() / kPluginName);
    places.push_back(program.parent_path() / GDL_PLUGIN_FROM_PROGRAM / kPluginName);
  }
  places.push_back(std::filesystem::path(GDL_PLUGIN_DIR) / kPluginName);
  return places;
}

}  // namespace

std::unique_ptr<InteractiveFrontend> LoadWindowFrontend(Host& host, const Font* text_font,
                                                        const WindowOptions& options,
                                                        std::string& error) {
  std::string reasons;
  for (const auto& place : PluginPlaces()) {
    if (!std::filesystem::exists(place)) continue;
    // Kept loaded for the life of the process: the frontend's code lives in it.
    void* plugin = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
      reasons += std::string("; ") + dlerror();
      continue;
    }
    auto factory = reinterpret_cast<WindowFrontendFactory>(dlsym(plugin, kWindowFactoryName));
    if (!factory) {
      reasons += "; " + place.string() + " has no window frontend";
      continue;
    }
    return std::unique_ptr<InteractiveFrontend>(factory(host, text_font, options));
  }
  error = reasons.empty() ? "the window display is not installed (" + std::string(kPluginName) +
                                " was not found beside the program or in " GDL_PLUGIN_DIR ")"
                          : "the window display cannot be loaded: " + reasons.substr(2);
  return nullptr;
}

}  // namespace platform
