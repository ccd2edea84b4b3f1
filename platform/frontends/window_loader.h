// The window frontend, loaded from its plugin when the window is asked for:
// a terminal or headless session never loads SDL and what it brings.
#pragma once

#include <memory>
#include <string>

#include "platform/frontends/frontend_options.h"
#include "platform/frontends/interactive_frontend.h"
#include "platform/video/font.h"

namespace platform {

// The plugin's entry point.
using WindowFrontendFactory = InteractiveFrontend* (*)(Host&, const Font*, const WindowOptions&);
inline constexpr char kWindowFactoryName[] = "gdl_new_window_frontend";

// Nothing (and why in `error`) when the plugin is missing or will not load.
std::unique_ptr<InteractiveFrontend> LoadWindowFrontend(Host& host, const Font* text_font,
                                                        const WindowOptions& options,
                                                        std::string& error);

}  // namespace platform
