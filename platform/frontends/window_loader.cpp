#include "platform/frontends/window_loader.h"

#include "platform/leave_request.h"
#include "platform/plugins/plugin_loader.h"

namespace platform {

namespace {

constexpr WindowProgramCalls kWindowProgramCalls = {&RequestLeave, &Notes};
constexpr LibraryPackage kWindowLibraries[] = {{"libpixman-1.so", "libpixman-1-0"},
                                               {"libwayland-client.so", "libwayland-client0"}};
constexpr PluginPart kWindowPart = {"gdl-window.so", "--display window", "libsdl2-2.0-0",
                                    kWindowLibraries};

}  // namespace

std::unique_ptr<InteractiveFrontend> LoadWindowFrontend(Host& host, const Font* text_font,
                                                        const WindowOptions& options,
                                                        std::string& error) {
#if GDL_WITH_WINDOW
  const auto* plugin = LoadPluginTable<WindowPlugin>(kWindowPart, &kWindowProgramCalls, error);
  if (!plugin) return nullptr;
  return std::unique_ptr<InteractiveFrontend>(plugin->new_frontend(host, text_font, options));
#else
  (void)host, (void)text_font, (void)options;
  error = "--display window: this gdl was built without the window (GDL_WITH_WINDOW=OFF)";
  return nullptr;
#endif
}

}  // namespace platform
