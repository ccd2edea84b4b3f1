#include "platform/frontends/window/window_frontend.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cmath>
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
// grows, at a fraction of the work of presenting every point (the whole
// window is rendered each frame). The first change after a quiet spell
// shows at once.
constexpr auto kGraphicsFrameInterval = std::chrono::milliseconds(250);
constexpr auto kReadInterval = std::chrono::milliseconds(1);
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
    : host_(host), text_font_(text_font), options_(options) {}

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
  // Mesa's software renderer otherwise wakes a thread per core for each of
  // the window's small frames, which costs more than drawing them on one.
  // Hardware drivers ignore it; a value the user set stays.
  setenv("LP_NUM_THREADS", "1", 0);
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
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    Stop();
    return false;
  }
  connection_ = DisplayConnection(window_);
  SDL_StartTextInput();
  if (!options_.mute) {
    std::string why;
    // Without a sound device the program goes on silently.
    beeper_.Open(why);
  }
  started_at_ = std::chrono::steady_clock::now();
  Refresh(true);
  return true;
}

void WindowFrontend::Stop() {
  beeper_.Close();
  for (SDL_Texture** texture : {&screen_, &upscaled_, &status_}) {
    if (*texture) SDL_DestroyTexture(*texture);
    *texture = nullptr;
  }
  upscaled_current_ = false;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
  // The last one out closes SDL's own connections (the session bus among them).
  if (SDL_WasInit(0) == 0) SDL_Quit();
  shown_screen_ = {};
  shown_status_ = {};
}

bool WindowFrontend::FullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                        SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowFrontend::SetFullScreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  layout_changed_ = true;
}

void WindowFrontend::Pump() {
  if (!window_) return;
  // The fast clock pumps at every idle point; reading the connection each
  // time would cost more than the program. A millisecond late is never felt.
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
      if (motion.dx != 0 || motion.dy != 0) host_.mouse().Move(motion.dx, motion.dy);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        host_.mouse().SetLeftButton(event.type == SDL_MOUSEBUTTONDOWN);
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
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The enlarged screen's texture lost what it held.
      upscaled_current_ = false;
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
  if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    if (connection_ >= 0) {
      pollfd server{connection_, POLLIN, 0};
      const timespec until = TimespecOf(wait);
      ::ppoll(&server, 1, &until, nullptr);
    } else {
      SleepFor(std::min(wait, kBlindSleep));
    }
  }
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

bool WindowFrontend::UpdateTexture(SDL_Texture*& texture, const ScreenImage& picture,
                                   ScreenImage& shown, SDL_Rect& changed) {
  if (shown.width != picture.width || shown.height != picture.height || !texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                picture.width, picture.height);
    if (!texture) return false;
    shown = ScreenImage();
  }
  // Only the band of rows that changed goes to the texture.
  const auto row_bytes = static_cast<std::size_t>(picture.width) * 3;
  const bool whole = shown.rgb.size() != picture.rgb.size();
  int first = picture.height, last = -1;
  for (int y = 0; y < picture.height; ++y) {
    const auto at = static_cast<std::size_t>(y) * row_bytes;
    if (whole || std::memcmp(shown.rgb.data() + at, picture.rgb.data() + at, row_bytes) != 0) {
      first = std::min(first, y);
      last = y;
    }
  }
  changed = {0, first, picture.width, std::max(0, last - first + 1)};
  if (changed.h > 0) {
    SDL_UpdateTexture(texture, &changed,
                      picture.rgb.data() + static_cast<std::size_t>(first) * row_bytes,
                      static_cast<int>(row_bytes));
  }
  shown = picture;
  return true;
}

void WindowFrontend::Draw() {
  layout_changed_ = false;
  const ScreenImage screen = ComposeScreen(host_.video(), text_font_, drawn_cursor_on_);
  const ScreenImage status = ComposeStatusLine(text_font_, StatusText());
  SDL_Rect screen_changed{}, status_changed{};
  if (!UpdateTexture(screen_, screen, shown_screen_, screen_changed) ||
      !UpdateTexture(status_, status, shown_status_, status_changed))
    return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const WindowLayout layout = LayOutWindow(width, height, options_.aspect, screen.height);
  // The pointer's motion comes in window points; the layout is in drawn pixels.
  int points_wide = width, points_high = height;
  SDL_GetWindowSize(window_, &points_wide, &points_high);
  const double across = points_wide > 0 ? static_cast<double>(width) / points_wide : 1;
  const double down = points_high > 0 ? static_cast<double>(height) / points_high : 1;
  pointer_.SetCellSize(layout.screen.width / across / kTextColumns,
                       layout.screen.height / down / kTextRows);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawScreen(layout, screen_changed);
  const SDL_Rect status_box{layout.status.x, layout.status.y, layout.status.width,
                            layout.status.height};
  SDL_SetTextureScaleMode(status_, layout.scale == std::floor(layout.scale) ? SDL_ScaleModeNearest
                                                                            : SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer_, status_, nullptr, &status_box);
  SDL_RenderPresent(renderer_);
}

void WindowFrontend::DrawScreen(const WindowLayout& layout, const SDL_Rect& changed) {
  const SDL_Rect box{layout.screen.x, layout.screen.y, layout.screen.width, layout.screen.height};
  const int source_w = shown_screen_.width, source_h = shown_screen_.height;
  const bool whole_factors = box.w % source_w == 0 && box.h % source_h == 0;
  if (whole_factors || !SDL_RenderTargetSupported(renderer_)) {
    upscaled_current_ = false;
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, screen_, nullptr, &box);
    return;
  }
  // Sharp at any size: each pixel grows by whole factors past the box first,
  // and the last step, a shrink, blends only the rows (or columns) that
  // straddle two of the screen's: one in `factor` at most. A whole factor
  // that fits exactly is taken as it is and blends nothing.
  const auto factor = [](int target, int source) {
    return target % source == 0 ? target / source : target / source + 2;
  };
  const int factor_x = factor(box.w, source_w), factor_y = factor(box.h, source_h);
  int upscaled_w = 0, upscaled_h = 0;
  if (upscaled_) SDL_QueryTexture(upscaled_, nullptr, nullptr, &upscaled_w, &upscaled_h);
  if (upscaled_w != source_w * factor_x || upscaled_h != source_h * factor_y) {
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  source_w * factor_x, source_h * factor_y);
    upscaled_current_ = false;
  }
  if (!upscaled_) {
    upscaled_current_ = false;
    SDL_RenderCopy(renderer_, screen_, nullptr, &box);
    return;
  }
  // The enlarged screen is several times the window's pixels: only the rows
  // that changed are enlarged again, whole factors copying them exactly.
  const SDL_Rect rows = upscaled_current_ ? changed : SDL_Rect{0, 0, source_w, source_h};
  if (rows.h > 0) {
    const SDL_Rect enlarged{0, rows.y * factor_y, source_w * factor_x, rows.h * factor_y};
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, screen_, &rows, &enlarged);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  upscaled_current_ = true;
  SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer_, upscaled_, nullptr, &box);
}

}  // namespace platform
