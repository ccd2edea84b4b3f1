#include "platform/frontends/window/window_frontend.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/frontends/window/window_keys.h"
#include "platform/frontends/window/window_picture.h"
#include "platform/program_exit.h"

namespace platform {

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(15);
constexpr auto kReadInterval = std::chrono::milliseconds(1);
// The adapter blinks its cursor every 16 frames of its 60 Hz picture.
constexpr auto kCursorBlinkPhase = std::chrono::milliseconds(267);
// Longest sleep without drawing, so the cursor keeps blinking.
constexpr sim::Nanoseconds kLongestSleep = 50 * sim::kMillisecond;
constexpr char kTitle[] = "GDL settling-tube data logger";

// Where a colour channel sits in a true-colour pixel.
struct Channel {
  int shift = 0, bits = 0;
  explicit Channel(unsigned long mask) : shift(std::countr_zero(mask)), bits(std::popcount(mask)) {}
  unsigned long Of(std::uint8_t value) const {
    return bits >= 8 ? static_cast<unsigned long>(value) << (shift + bits - 8)
                     : static_cast<unsigned long>(value >> (8 - bits)) << shift;
  }
};

}  // namespace

struct WindowFrontend::Connection {
  ::Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  std::vector<char> pixels;  // the image's memory, ours rather than Xlib's
  ScreenImage shown;         // what the image holds, in screen pixels
  Atom delete_window = 0;
  Channel red{0xFF0000}, green{0xFF00}, blue{0xFF};

  ~Connection() {
    if (image) {
      image->data = nullptr;
      XDestroyImage(image);
    }
    if (gc) XFreeGC(display, gc);
    if (window) XDestroyWindow(display, window);
    if (display) XCloseDisplay(display);
  }
};

WindowFrontend::WindowFrontend(Host& host, const Font* text_font, int scale)
    : host_(host), text_font_(text_font), scale_(std::max(scale, 1)), pointer_(scale_) {}

WindowFrontend::~WindowFrontend() {
  Stop();
}

bool WindowFrontend::Start(std::string& error) {
  const char* display_name = std::getenv("DISPLAY");
  if (!display_name || !*display_name) {
    error =
        "the window display needs an X display and DISPLAY is not set; use --display "
        "terminal or --display headless";
    return false;
  }
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(nullptr);
  if (!x->display) {
    error = std::string("cannot open the X display ") + display_name;
    return false;
  }
  const int screen = DefaultScreen(x->display);
  Visual* visual = DefaultVisual(x->display, screen);
  const int depth = DefaultDepth(x->display, screen);
  if (visual->c_class != TrueColor) {
    error = "the X display has no true-colour visual";
    return false;
  }
  x->red = Channel(visual->red_mask);
  x->green = Channel(visual->green_mask);
  x->blue = Channel(visual->blue_mask);

  const ScreenImage picture = ComposeWindowPicture(host_.video(), text_font_, false);
  // A smaller factor where the display cannot hold the picture at this one.
  while (scale_ > 1 && (picture.width * scale_ > DisplayWidth(x->display, screen) ||
                        picture.height * scale_ > DisplayHeight(x->display, screen))) {
    --scale_;
  }
  pointer_ = PointerMotion(scale_);
  const auto width = static_cast<unsigned>(picture.width * scale_);
  const auto height = static_cast<unsigned>(picture.height * scale_);

  x->window =
      XCreateSimpleWindow(x->display, RootWindow(x->display, screen), 0, 0, width, height, 0,
                          BlackPixel(x->display, screen), BlackPixel(x->display, screen));
  XStoreName(x->display, x->window, kTitle);
  char class_name[] = "Gdl", instance_name[] = "gdl";
  XClassHint class_hint{instance_name, class_name};
  XSetClassHint(x->display, x->window, &class_hint);
  // The picture does not stretch: the window keeps its size.
  XSizeHints size{};
  size.flags = PMinSize | PMaxSize;
  size.min_width = size.max_width = static_cast<int>(width);
  size.min_height = size.max_height = static_cast<int>(height);
  XSetWMNormalHints(x->display, x->window, &size);
  x->delete_window = XInternAtom(x->display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(x->display, x->window, &x->delete_window, 1);
  XSelectInput(x->display, x->window,
               ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                   PointerMotionMask | EnterWindowMask | LeaveWindowMask);
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);

  x->image = XCreateImage(x->display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                          width, height, 32, 0);
  if (!x->image) {
    error = "cannot make the window's picture";
    return false;
  }
  x->pixels.resize(static_cast<std::size_t>(x->image->bytes_per_line) * height);
  x->image->data = x->pixels.data();
  XMapWindow(x->display, x->window);
  x_ = std::move(x);
  started_at_ = std::chrono::steady_clock::now();
  Refresh(true);
  return true;
}

void WindowFrontend::Stop() {
  x_.reset();
}

void WindowFrontend::Pump() {
  if (!x_) return;
  // The fast clock pumps at every idle point; reading the connection each
  // time would cost more than the program. A millisecond late is never felt.
  const auto now = std::chrono::steady_clock::now();
  if (XEventsQueued(x_->display, QueuedAlready) == 0 && now - last_read_ < kReadInterval) return;
  last_read_ = now;
  while (XPending(x_->display) > 0) {
    XEvent event;
    XNextEvent(x_->display, &event);
    switch (event.type) {
      case KeyPress: {
        // The keysym after Shift and NumLock; the character comes from it, not from
        // Xlib's Latin-1 text.
        KeySym keysym = NoSymbol;
        char latin1[8];
        XLookupString(&event.xkey, latin1, sizeof latin1, &keysym, nullptr);
        const WindowKey key = TranslateKeysym(keysym, (event.xkey.state & ControlMask) != 0);
        if (key.kind == WindowKey::Kind::Program) host_.PushKey(key.bytes);
        if (key.kind == WindowKey::Kind::Frontend) FrontendKey();
        break;
      }
      case MotionNotify: {
        const Mickeys motion = pointer_.MovedTo(event.xmotion.x, event.xmotion.y);
        if (motion.dx != 0 || motion.dy != 0) host_.mouse().Move(motion.dx, motion.dy);
        break;
      }
      case EnterNotify:
        pointer_.Lost();
        pointer_.MovedTo(event.xcrossing.x, event.xcrossing.y);
        break;
      case LeaveNotify:
        pointer_.Lost();
        break;
      case ButtonPress:
      case ButtonRelease:
        if (event.xbutton.button == Button1) host_.mouse().SetLeftButton(event.type == ButtonPress);
        break;
      case Expose:
        if (event.xexpose.count == 0 && drawn_generation_ != ~0ULL) {
          XPutImage(x_->display, x_->window, x_->gc, x_->image, 0, 0, 0, 0,
                    static_cast<unsigned>(x_->image->width),
                    static_cast<unsigned>(x_->image->height));
        }
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == x_->delete_window)
          throw ProgramExit{kExitNormal, "the window was closed"};
        break;
      default:
        break;
    }
  }
}

void WindowFrontend::Sleep(sim::Nanoseconds timeout) {
  Refresh();
  if (!x_) return;
  // Rounded up: a wait shorter than a millisecond must still sleep, not spin.
  const auto ms = static_cast<int>(
      (std::clamp<sim::Nanoseconds>(timeout, 0, kLongestSleep) + sim::kMillisecond - 1) /
      sim::kMillisecond);
  XFlush(x_->display);
  if (XPending(x_->display) == 0) {
    pollfd connection{ConnectionNumber(x_->display), POLLIN, 0};
    ::poll(&connection, 1, ms);
  }
  last_read_ = {};
  Pump();
}

bool WindowFrontend::CursorPhaseOn(std::chrono::steady_clock::time_point now) const {
  return (now - started_at_) / kCursorBlinkPhase % 2 == 0;
}

void WindowFrontend::Refresh(bool force) {
  if (!x_) return;
  const VideoAdapter& video = host_.video();
  if (video.Beeps() != rung_beeps_) {
    rung_beeps_ = video.Beeps();
    XBell(x_->display, 0);
    XFlush(x_->display);
  }
  const auto now = std::chrono::steady_clock::now();
  const bool cursor_on =
      video.Mode() == ScreenMode::Text && video.CursorVisible() && CursorPhaseOn(now);
  const bool changed = video.Generation() != drawn_generation_ || cursor_on != drawn_cursor_on_;
  if (!force && (!changed || now - last_frame_ < kFrameInterval)) return;
  last_frame_ = now;
  drawn_generation_ = video.Generation();
  drawn_cursor_on_ = cursor_on;
  Draw();
}

void WindowFrontend::Draw() {
  ScreenImage picture = ComposeWindowPicture(host_.video(), text_font_, drawn_cursor_on_);
  const ScreenImage& shown = x_->shown;
  const auto row_bytes = static_cast<std::size_t>(picture.width) * 3;
  const auto changed = [&](int y) {
    if (shown.rgb.size() != picture.rgb.size()) return true;
    const auto at = static_cast<std::size_t>(y) * row_bytes;
    return std::memcmp(shown.rgb.data() + at, picture.rgb.data() + at, row_bytes) != 0;
  };
  // Only the bands of rows that changed go to the server: a ticking clock is
  // one row of text, not the whole screen.
  for (int y = 0; y < picture.height;) {
    if (!changed(y)) {
      ++y;
      continue;
    }
    const int first = y;
    while (y < picture.height && changed(y)) PutRow(picture, y++);
    XPutImage(x_->display, x_->window, x_->gc, x_->image, 0, first * scale_, 0, first * scale_,
              static_cast<unsigned>(x_->image->width), static_cast<unsigned>((y - first) * scale_));
  }
  XFlush(x_->display);
  x_->shown = std::move(picture);
}

void WindowFrontend::PutRow(const ScreenImage& picture, int y) {
  XImage& image = *x_->image;
  const int width = std::min(picture.width * scale_, image.width);
  const bool direct =
      image.bits_per_pixel == 32 &&
      image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const Rgb colour = picture.At(x / scale_, y);
    row[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(
        x_->red.Of(colour.r) | x_->green.Of(colour.g) | x_->blue.Of(colour.b));
  }
  for (int repeat = 0; repeat < scale_ && y * scale_ + repeat < image.height; ++repeat) {
    const int target = y * scale_ + repeat;
    if (direct) {
      std::memcpy(image.data + static_cast<std::ptrdiff_t>(target) * image.bytes_per_line,
                  row.data(), row.size() * sizeof row[0]);
    } else {
      for (int x = 0; x < width; ++x)
        XPutPixel(&image, x, target, row[static_cast<std::size_t>(x)]);
    }
  }
}

}  // namespace platform
