// The window frontend, loaded from its plugin when the window is asked for:
// a terminal or headless session never loads SDL and what it brings.
#pragma once

#include <memory>
#include <string>

#include "platform/frontends/frontend_options.h"
#include "platform/frontends/interactive_frontend.h"
#include "platform/status_notes.h"
#include "platform/video/font.h"

namespace platform {

// What the window calls back in the program: the process's leave request and
// status notes live there, not in the plugin.
struct WindowProgramCalls {
  void (*request_leave)(int status) noexcept;
  StatusNotes& (*notes)();
};

struct WindowPlugin {
  static constexpr int kVersion = 1;
  InteractiveFrontend* (*new_frontend)(Host& host, const Font* text_font,
                                       const WindowOptions& options);
};

// Nothing (and why in `error`) when the plugin is missing or will not load.
std::unique_ptr<InteractiveFrontend> LoadWindowFrontend(Host& host, const Font* text_font,
                                                        const WindowOptions& options,
                                                        std::string& error);

}  // namespace platform
