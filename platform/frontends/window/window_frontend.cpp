#include "platform/frontends/window/window_frontend.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/frontends/window/display_connection.h"
#include "platform/frontends/window/window_keys.h"
#include "platform/frontends/window/window_picture.h"
#include "platform/leave_request.h"
#include "platform/status_notes.h"

namespace platform {

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(15);
// A running plot gains a point at a time: four frames a second show it as it
// grows, at a fraction of the work of a frame for every point. The first
// change after a quiet spell shows at once.
constexpr auto kGraphicsFrameInterval = std::chrono::milliseconds(250);
constexpr auto kReadInterval = std::chrono::milliseconds(4);
// The adapter blinks its cursor every 16 frames of its 60 Hz picture.
constexpr auto kCursorBlinkPhase = std::chrono::milliseconds(267);
// Longest sleep without drawing, so the cursor keeps blinking.
constexpr sim::Nanoseconds kLongestSleep = 50 * sim::kMillisecond;
// Without the server's socket the sleep looks at the events this often.
constexpr sim::Nanoseconds kBlindSleep = 4 * sim::kMillisecond;
// Room for the window manager's title bar when the first size is chosen.
constexpr int kDecorationHeight = 40;
constexpr int kMinimumWidth = 320, kMinimumHeight = 248;
constexpr char kTitle[] = "GDL settling-tube data logger";
constexpr char kKeysHelp[] = "F12 introduce  F11 full screen";
constexpr char kNoSound[] = "gdl: no sound device: beeps are off\n";

timespec TimespecOf(sim::Nanoseconds ns) {
  return {static_cast<time_t>(ns / sim::kSecond), static_cast<long>(ns % sim::kSecond)};
}

// Sleeps on the monotonic clock to an absolute deadline, so a signal does not lengthen it.
void SleepFor(sim::Nanoseconds ns) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const sim::Nanoseconds deadline = now.tv_sec * sim::kSecond + now.tv_nsec + ns;
  const timespec until = TimespecOf(deadline);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace

WindowFrontend::WindowFrontend(Host& host, const Font* text_font, WindowOptions options)
    : host_(host), text_font_(text_font), options_(options), composer_(text_font) {}

WindowFrontend::~WindowFrontend() {
  Stop();
}

bool WindowFrontend::Start(std::string& error) {
  const char* x_display = std::getenv("DISPLAY");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  if ((!x_display || !*x_display) && (!wayland_display || !*wayland_display)) {
    error =
        "the window display needs a graphical session and neither DISPLAY nor WAYLAND_DISPLAY "
        "is set; use --display terminal or --display headless";
    return false;
  }
  // Ctrl+C, SIGTERM and SIGHUP belong to the host, not to SDL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Wayland where the session has it (SDL 2 would otherwise take X11 first).
  if (wayland_display && *wayland_display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  video_started_ = true;
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowRect size = StartingWindow(usable.w, usable.h - kDecorationHeight, options_.aspect);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Stop();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  // On X11 the window's pixels go to the server as they are, only the
  // rectangles that changed; SDL would otherwise draw the whole window through
  // OpenGL at every frame, which a software renderer does at great cost.
  // Elsewhere SDL chooses.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_)) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    Stop();
    return false;
  }
  connection_ = DisplayConnection(window_);
  SDL_StartTextInput();
  if (!options_.mute) {
    std::string why;
    // Without a sound device the program goes on silently, and says so once.
    if (!beeper_.Open(why)) std::fputs(kNoSound, stderr);
  }
  started_at_ = std::chrono::steady_clock::now();
  Refresh(true);
  return true;
}

void WindowFrontend::Stop() {
  beeper_.Close();
  if (frame_) SDL_FreeSurface(frame_);
  frame_ = nullptr;
  drawn_on_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
  // The last one out closes SDL's own connections (the session bus among them).
  if (SDL_WasInit(0) == 0) SDL_Quit();
  layout_changed_ = true;
  placed_full_screen_ = false;
}

bool WindowFrontend::FullScreen() const {
  return window_ &&
         (placed_full_screen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                     SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowFrontend::SetFullScreen(bool on) {
  if (!window_ || on == FullScreen()) return;
  layout_changed_ = true;
  if (!placed_full_screen_ && WindowManagerRuns(window_)) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  // Nobody else places windows here: the window covers the display itself.
  placed_full_screen_ = on;
  if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{0, 0, windowed_.w, windowed_.h};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

void WindowFrontend::Pump() {
  if (!window_) return;
  // The program pumps at every idle point, on the live clock at each reading
  // of the clock too; reading the connection each time would cost more than
  // the program. A key 4 ms late is never felt.
  const auto now = std::chrono::steady_clock::now();
  if (now - last_read_ < kReadInterval) return;
  last_read_ = now;
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event)) Handle(event);
}

void WindowFrontend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const WindowKey key = TranslateKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      if (key.kind == WindowKey::Kind::Program) host_.PushKey(key.bytes);
      if (key.kind == WindowKey::Kind::Frontend) FrontendKey();
      if (key.kind == WindowKey::Kind::FullScreen && event.key.repeat == 0)
        SetFullScreen(!FullScreen());
      if (key.kind == WindowKey::Kind::Leave) RequestLeave(kExitInterrupted);
      break;
    }
    case SDL_TEXTINPUT:
      // Control and Alt chords are keys, not text.
      if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) break;
      for (const char key : TranslateText(event.text.text)) host_.PushKey(std::string(1, key));
      break;
    case SDL_MOUSEMOTION: {
      const Mickeys motion = pointer_.MovedTo(event.motion.x, event.motion.y);
      if (motion.dx != 0 || motion.dy != 0) host_.MoveMouse(motion.dx, motion.dy);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        host_.SetMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_ENTER ||
          event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointer_.Lost();
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        layout_changed_ = true;
      }
      break;
    case SDL_QUIT:
      // The window was closed: the host ends the program in order.
      RequestLeave(kExitInterrupted);
      break;
    default:
      break;
  }
}

void WindowFrontend::Sleep(sim::Nanoseconds timeout) {
  if (!window_) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(timeout);
  // A frame that would still be going at the due time waits for a later gap.
  if (budget_.Fits(timeout)) Refresh();
  if (!window_) return;
  const auto time_left = std::chrono::duration_cast<std::chrono::nanoseconds>(
      deadline - std::chrono::steady_clock::now());
  const sim::Nanoseconds wait = std::clamp<sim::Nanoseconds>(time_left.count(), 0, kLongestSleep);
  SDL_PumpEvents();
  // Most sleeps end at their due time with nothing from the server: those
  // need not ask SDL again.
  bool events = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (!events && connection_ >= 0) {
    pollfd server{connection_, POLLIN, 0};
    const timespec until = TimespecOf(wait);
    events = ::ppoll(&server, 1, &until, nullptr) != 0;
  } else if (!events) {
    SleepFor(std::min(wait, kBlindSleep));
    events = true;
  }
  if (!events) return;
  last_read_ = {};
  Pump();
}

bool WindowFrontend::CursorPhaseOn(std::chrono::steady_clock::time_point now) const {
  return (now - started_at_) / kCursorBlinkPhase % 2 == 0;
}

void WindowFrontend::Refresh(bool force) {
  if (!window_) return;
  const VideoAdapter& video = host_.video();
  if (video.Beeps() != rung_beeps_) {
    rung_beeps_ = video.Beeps();
    beeper_.Beep();
  } else {
    beeper_.Rest();
  }
  const auto now = std::chrono::steady_clock::now();
  const bool cursor_on =
      video.Mode() == ScreenMode::Text && video.CursorVisible() && CursorPhaseOn(now);
  const bool changed = video.Generation() != drawn_generation_ ||
                       Notes().Generation() != drawn_notes_ || cursor_on != drawn_cursor_on_ ||
                       layout_changed_;
  const auto interval =
      video.Mode() == ScreenMode::Graphics ? kGraphicsFrameInterval : kFrameInterval;
  if (!force && (!changed || now - last_frame_ < interval)) return;
  last_frame_ = now;
  drawn_generation_ = video.Generation();
  drawn_notes_ = Notes().Generation();
  drawn_cursor_on_ = cursor_on;
  Draw();
  budget_.Took(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - now)
          .count());
}

std::string WindowFrontend::StatusText() const {
  // Appended, not " " + text: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
  std::string line = " ";
  line += Notes().Line();
  const int help_at = kTextColumns - static_cast<int>(sizeof kKeysHelp);
  if (static_cast<int>(line.size()) + 2 <= help_at) {
    line.resize(static_cast<std::size_t>(help_at), ' ');
    line += kKeysHelp;
  }
  return line;
}

void WindowFrontend::Draw() {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) return;
  const ScreenImage& screen = composer_.Compose(host_.video(), drawn_cursor_on_);
  const WindowLayout layout =
      LayOutWindow(window->w, window->h, options_.aspect, screen.height, options_.scale);
  // A new size, an exposed window or the other screen mode: all of it again.
  if (layout_changed_ || window != drawn_on_ || layout != drawn_layout_) {
    layout_changed_ = false;
    drawn_on_ = window;
    drawn_layout_ = layout;
    canvas_.Arrange(window->w, window->h, layout);
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = SDL_CreateRGBSurfaceWithFormatFrom(canvas_.Pixels(), canvas_.Width(), canvas_.Height(),
                                                32, canvas_.Width() * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!frame_) return;
    SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
    // The pointer's motion comes in window points; the layout is in pixels.
    int points_wide = window->w, points_high = window->h;
    SDL_GetWindowSize(window_, &points_wide, &points_high);
    const double across = points_wide > 0 ? static_cast<double>(window->w) / points_wide : 1;
    const double down = points_high > 0 ? static_cast<double>(window->h) / points_high : 1;
    pointer_.SetCellSize(layout.screen.width / across / kTextColumns,
                         layout.screen.height / down / kTextRows);
  }
  if (!frame_) return;
  const std::string status = StatusText();
  if (status != status_text_) {
    status_text_ = status;
    status_image_ = ComposeStatusLine(text_font_, status);
  }
  const std::vector<WindowRect> changed = canvas_.Show(screen, status_image_);
  if (changed.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(changed.size());
  for (const WindowRect& rect : changed) {
    SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_BlitSurface(frame_, &area, window, &area);
    rects.push_back(area);
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace platform
