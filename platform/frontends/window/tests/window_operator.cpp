#include "platform/frontends/window/tests/window_operator.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace platform::testing {

namespace {

// A request on a window that has gone fails the test that made it, rather
// than Xlib's default of ending the test program.
int IgnoreError(::Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

WindowOperator::WindowOperator(const std::string& display_name)
    : display_(XOpenDisplay(display_name.c_str())) {
  XSetErrorHandler(IgnoreError);
}

WindowOperator::~WindowOperator() {
  if (display_) XCloseDisplay(display_);
}

::Window WindowOperator::Find(const std::string& title) const {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
    return 0;
  ::Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display_, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

bool WindowOperator::Viewable(::Window window) const {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

unsigned long WindowOperator::Pixel(::Window window, int x, int y) const {
  XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0UL;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

WindowOperator::Picture WindowOperator::Capture(::Window window) const {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return {};
  Picture picture{attributes.width, attributes.height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return picture;
}

WindowOperator::Point WindowOperator::Position(::Window window) const {
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y};
}

void WindowOperator::Resize(::Window window, int width, int height) {
  // At the screen's corner, so the whole window stays on the screen to be captured.
  XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  XSync(display_, False);
}

void WindowOperator::SendKey(::Window window, KeySym keysym, unsigned state, bool down) {
  XEvent event{};
  event.xkey.type = down ? KeyPress : KeyRelease;
  event.xkey.display = display_;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display_);
  event.xkey.state = state;
  event.xkey.keycode = XKeysymToKeycode(display_, keysym);
  event.xkey.same_screen = True;
  XSendEvent(display_, window, True, down ? KeyPressMask : KeyReleaseMask, &event);
}

void WindowOperator::Key(::Window window, KeySym keysym, unsigned state) {
  // Control is a key of its own, held around the other, as a person types it.
  if (state & ControlMask) SendKey(window, XK_Control_L, 0, true);
  SendKey(window, keysym, state, true);
  SendKey(window, keysym, state, false);
  if (state & ControlMask) SendKey(window, XK_Control_L, ControlMask, false);
  XSync(display_, False);
}

void WindowOperator::MovePointer(::Window window, int x, int y) {
  XWarpPointer(display_, 0, window, 0, 0, 0, 0, x, y);
  XSync(display_, False);
}

void WindowOperator::MovePointerOffWindow() {
  const int screen = DefaultScreen(display_);
  XWarpPointer(display_, 0, DefaultRootWindow(display_), 0, 0, 0, 0,
               DisplayWidth(display_, screen) - 1, DisplayHeight(display_, screen) - 1);
  XSync(display_, False);
}

void WindowOperator::LeftButton(::Window window, bool down) {
  XEvent event{};
  event.xbutton.type = down ? ButtonPress : ButtonRelease;
  event.xbutton.display = display_;
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(display_);
  event.xbutton.button = Button1;
  event.xbutton.same_screen = True;
  XSendEvent(display_, window, True, down ? ButtonPressMask : ButtonReleaseMask, &event);
  XSync(display_, False);
}

void WindowOperator::Close(::Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

}  // namespace platform::testing
