// While it lives, the installed display shows nothing: for routines that
// report on the screen as they go when a command has no screen to show.
// The services installed before are put back at its end.
#pragma once

#include "platform/services.h"
#include "platform/text_stream_display.h"

namespace platform {

class SilentScreen {
 public:
  SilentScreen();
  ~SilentScreen();
  SilentScreen(const SilentScreen&) = delete;
  SilentScreen& operator=(const SilentScreen&) = delete;

 private:
  Services previous_;
  TextStreamDisplay display_;
};

}  // namespace platform
