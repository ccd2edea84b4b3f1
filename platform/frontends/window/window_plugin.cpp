// The window frontend as a plugin: the program loads it, and with it SDL,
// only when the window is asked for.
#include "platform/frontends/window/window_frontend.h"
#include "platform/frontends/window_loader.h"

extern "C" platform::InteractiveFrontend* gdl_new_window_frontend(
    platform::Host& host, const platform::Font* text_font, const platform::WindowOptions& options) {
  return new platform::WindowFrontend(host, text_font, options);
}
