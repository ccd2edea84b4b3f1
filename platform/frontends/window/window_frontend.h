// The program in a window (SDL2, on Wayland or X11): the displayed page at
// the monitor's aspect, scaled sharply by the largest whole factor that
// fits, full screen on F11 or Alt+Enter, keys and the mouse from the window,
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
#include "platform/frontends/window/window_layout.h"
#include "platform/frontends/window/window_pointer.h"
#include "platform/host/host.h"
#include "platform/video/font.h"
#include "platform/video/screen_image.h"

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
  // The rows that differ from `shown` go to the texture; `changed` is their band.
  bool UpdateTexture(SDL_Texture*& texture, const ScreenImage& picture, ScreenImage& shown,
                     SDL_Rect& changed);
  // `changed` is the band of the screen's rows that differ from the last frame.
  void DrawScreen(const WindowLayout& layout, const SDL_Rect& changed);
  std::string StatusText() const;
  bool CursorPhaseOn(std::chrono::steady_clock::time_point now) const;

  Host& host_;
  const Font* text_font_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;    // the screen at its own size
  SDL_Texture* upscaled_ = nullptr;  // the screen at whole factors, for a sharp final scale
  bool upscaled_current_ = false;    // it holds the last frame's screen
  SDL_Texture* status_ = nullptr;
  ScreenImage shown_screen_, shown_status_;
  int connection_ = -1;  // the display server's socket, to sleep on
  bool video_started_ = false;
  Beeper beeper_;
  PointerMotion pointer_{8, 16};
  std::uint64_t drawn_generation_ = ~0ULL;
  std::uint64_t drawn_notes_ = ~0ULL;
  bool drawn_cursor_on_ = false;
  bool layout_changed_ = true;
  int rung_beeps_ = 0;
  FrameBudget budget_;
  std::chrono::steady_clock::time_point started_at_{};
  std::chrono::steady_clock::time_point last_frame_{};
  std::chrono::steady_clock::time_point last_read_{};
};

}  // namespace platform
