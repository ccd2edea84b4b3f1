// The program in an X window: the displayed page drawn as the PC's screen
// would show it, scaled by a whole factor, keys and the mouse from the
// window, the bell for the program's beeps, and closing the window ends
// the program.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/frontends/interactive_frontend.h"
#include "platform/frontends/window/window_pointer.h"
#include "platform/host/host.h"
#include "platform/video/font.h"
#include "platform/video/screen_image.h"

namespace platform {

class WindowFrontend : public InteractiveFrontend {
 public:
  // `text_font` is the 8x16 face; without it the text screen shows only its colours.
  WindowFrontend(Host& host, const Font* text_font, int scale = 2);
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  bool Start(std::string& error) override;
  void Stop() override;

  // Handles the pending window events; throws ProgramExit when the window was closed.
  void Pump() override;

  void Refresh(bool force = false) override;
  void Sleep(sim::Nanoseconds timeout) override;

 private:
  struct Connection;

  void Draw();
  // Row `y` of the picture into the window's image, scaled.
  void PutRow(const ScreenImage& picture, int y);
  bool CursorPhaseOn(std::chrono::steady_clock::time_point now) const;

  Host& host_;
  const Font* text_font_;
  int scale_;
  std::unique_ptr<Connection> x_;
  PointerMotion pointer_;
  std::uint64_t drawn_generation_ = ~0ULL;
  bool drawn_cursor_on_ = false;
  int rung_beeps_ = 0;
  std::chrono::steady_clock::time_point started_at_{};
  std::chrono::steady_clock::time_point last_frame_{};
  std::chrono::steady_clock::time_point last_read_{};
};

}  // namespace platform
