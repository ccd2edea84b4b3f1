#include "platform/silent_screen.h"

namespace platform {

SilentScreen::SilentScreen() : previous_(Installed()), display_([](std::string_view) {}) {
  Services services = previous_;
  services.display = &display_;
  Install(services);
}

SilentScreen::~SilentScreen() {
  Install(previous_);
}

}  // namespace platform
