// The window frontend as a plugin: the program loads it, and with it SDL,
// only when the window is asked for. The leave request and the status notes
// the window's code calls are the program's, reached through its table.
#include "platform/frontends/window/window_frontend.h"
#include "platform/frontends/window_loader.h"
#include "platform/leave_request.h"
#include "platform/plugins/plugin_loader.h"

namespace {

const platform::WindowProgramCalls* program = nullptr;

platform::InteractiveFrontend* NewWindowFrontend(platform::Host& host,
                                                 const platform::Font* text_font,
                                                 const platform::WindowOptions& options) {
  return new platform::WindowFrontend(host, text_font, options);
}

constexpr platform::WindowPlugin kWindowPlugin = {&NewWindowFrontend};

}  // namespace

namespace platform {

void RequestLeave(int status) noexcept {
  program->request_leave(status);
}

StatusNotes& Notes() {
  return program->notes();
}

}  // namespace platform

GDL_PLUGIN_ENTRY(int version, const void* program_calls) {
  if (version != platform::WindowPlugin::kVersion || !program_calls) return nullptr;
  program = static_cast<const platform::WindowProgramCalls*>(program_calls);
  return &kWindowPlugin;
}
