// The program in a window (SDL2, on Wayland or X11): the displayed page at
// the monitor's aspect, scaled sharply to fill the window (or by whole
// factors), full screen on F11 or Alt+Enter, keys and the mouse from the window,
// the beeps as a tone, and a status line under the screen. Closing the
// window and Ctrl+C ask the host to end the program.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/frontends/frame_budget.h"
#include "platform/frontends/frontend_options.h"
#include "platform/frontends/interactive_frontend.h"
#include "platform/frontends/window/beeper.h"
#include "platform/frontends/window/window_canvas.h"
#include "platform/frontends/window/window_layout.h"
#include "platform/frontends/window/window_picture.h"
#include "platform/frontends/window/window_pointer.h"
#include "platform/host/host.h"
#include "platform/video/font.h"

namespace platform {

class WindowFrontend : public InteractiveFrontend {
 public:
  // `text_font` is the 8x16 face; without it the text screen shows only its colours.
  WindowFrontend(Host& host, const Font* text_font, WindowOptions options = {});
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  bool Start(std::string& error) override;
  void Stop() override;

  // Handles the pending window events.
  void Pump() override;

  void Refresh(bool force = false) override;
  void Sleep(sim::Nanoseconds timeout) override;

  bool FullScreen() const;
  void SetFullScreen(bool on);

 private:
  void Handle(const SDL_Event& event);
  void Draw();
  std::string StatusText() const;
  bool CursorPhaseOn(std::chrono::steady_clock::time_point now) const;

  Host& host_;
  const Font* text_font_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  ScreenComposer composer_;
  std::string status_text_;
  ScreenImage status_image_;
  WindowCanvas canvas_;
  SDL_Surface* frame_ = nullptr;     // the canvas's pixels, for blitting to the window
  SDL_Surface* drawn_on_ = nullptr;  // the window's surface the canvas was arranged for
  WindowLayout drawn_layout_;
  int connection_ = -1;  // the display server's socket, to sleep on
  bool video_started_ = false;
  Beeper beeper_;
  PointerMotion pointer_{8, 16};
  std::uint64_t drawn_generation_ = ~0ULL;
  std::uint64_t drawn_notes_ = ~0ULL;
  bool drawn_cursor_on_ = false;
  bool layout_changed_ = true;
  // Full screen placed by the window itself where no window manager does it,
  // and where the window was before.
  bool placed_full_screen_ = false;
  SDL_Rect windowed_{};
  int rung_beeps_ = 0;
  FrameBudget budget_;
  std::chrono::steady_clock::time_point started_at_{};
  std::chrono::steady_clock::time_point last_frame_{};
  std::chrono::steady_clock::time_point last_read_{};
};

}  // namespace platform
