#include "platform/frontends/window/window_canvas.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Changed rows this close together go as one rectangle: a few larger
// rectangles cost the display server less than many thin ones.
constexpr int kJoinGap = 8;
// The filter's tables hold the kernel at 16 positions between two pixels.
constexpr int kSubsampleBits = 4;

std::uint32_t Xrgb(const std::uint8_t* rgb) {
  return static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 |
         rgb[2];
}

// Columns [left, right) and rows [top, bottom) of a picture.
struct Band {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct ImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

}  // namespace

// One picture and its box in the window: its pixels as the scaler's source,
// and the picture last shown, to find what changed.
class WindowCanvas::Pane {
 public:
  // The box in the window; the next picture is taken whole.
  void Place(const WindowRect& box) {
    box_ = box;
    shown_ = ScreenImage();
    source_.reset();
  }

  // Takes `picture` in, paints into `frame` where it differs from the last
  // one, and adds those parts of the window to `changed`.
  void Take(const ScreenImage& picture, pixman_image_t* frame, std::vector<WindowRect>& changed) {
    if (box_.width <= 0 || box_.height <= 0 || picture.width <= 0 || picture.height <= 0) return;
    if (!source_ || shown_.width != picture.width || shown_.height != picture.height) {
      Build(picture);
      Paint(box_, frame);
      changed.push_back(box_);
      return;
    }
    const auto row_bytes = static_cast<std::size_t>(picture.width) * 3;
    Band band;
    bool open = false;
    for (int y = 0; y < picture.height; ++y) {
      const auto at = static_cast<std::size_t>(y) * row_bytes;
      const std::uint8_t* now = picture.rgb.data() + at;
      std::uint8_t* was = shown_.rgb.data() + at;
      if (std::memcmp(now, was, row_bytes) == 0) continue;
      int left = 0, right = picture.width;
      while (std::memcmp(now + left * 3, was + left * 3, 3) == 0) ++left;
      while (std::memcmp(now + (right - 1) * 3, was + (right - 1) * 3, 3) == 0) --right;
      std::uint32_t* source = source_pixels_.data() + static_cast<std::size_t>(y) * picture.width;
      for (int x = left; x < right; ++x) source[x] = Xrgb(now + x * 3);
      std::memcpy(was + left * 3, now + left * 3, static_cast<std::size_t>(right - left) * 3);
      if (open && y - band.bottom <= kJoinGap) {
        band = {std::min(band.left, left), band.top, std::max(band.right, right), y + 1};
        continue;
      }
      if (open) Send(band, frame, changed);
      band = {left, y, right, y + 1};
      open = true;
    }
    if (open) Send(band, frame, changed);
  }

 private:
  // The source for `picture` at this box: scaled by whole factors exactly,
  // otherwise each window pixel the share of each picture pixel it covers,
  // so edges stay sharp and only the pixels that straddle two blend.
  void Build(const ScreenImage& picture) {
    shown_ = picture;
    source_pixels_.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < source_pixels_.size(); ++i)
      source_pixels_[i] = Xrgb(picture.rgb.data() + i * 3);
    source_.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, picture.width, picture.height,
                                           source_pixels_.data(), picture.width * 4));
    across_ = static_cast<double>(picture.width) / box_.width;
    down_ = static_cast<double>(picture.height) / box_.height;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(across_),
                                pixman_double_to_fixed(down_));
    pixman_image_set_transform(source_.get(), &transform);
    // The edge pixels are repeated: the filter reaches past them into nothing.
    pixman_image_set_repeat(source_.get(), PIXMAN_REPEAT_PAD);
    if (box_.width % picture.width == 0 && box_.height % picture.height == 0) {
      pixman_image_set_filter(source_.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
      return;
    }
    int count = 0;
    pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(across_), pixman_double_to_fixed(down_), PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, kSubsampleBits, kSubsampleBits);
    pixman_image_set_filter(source_.get(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
    std::free(parameters);
  }

  void Paint(const WindowRect& rect, pixman_image_t* frame) const {
    pixman_image_composite32(PIXMAN_OP_SRC, source_.get(), nullptr, frame, rect.x - box_.x,
                             rect.y - box_.y, 0, 0, rect.x, rect.y, rect.width, rect.height);
  }

  // The window pixels whose filter reaches into `band`, painted and added to `changed`.
  void Send(const Band& band, pixman_image_t* frame, std::vector<WindowRect>& changed) const {
    const auto reach = [](int from, int to, double scale, int size) {
      // The filter spans a picture pixel and a window pixel's width; a pixel
      // more on each side covers the rounding of its tables.
      const int margin = static_cast<int>(std::ceil(scale)) + 1;
      const int first = static_cast<int>(std::floor((from - margin) / scale));
      const int last = static_cast<int>(std::ceil((to + margin) / scale));
      return std::pair{std::clamp(first, 0, size), std::clamp(last, 0, size)};
    };
    const auto [left, right] = reach(band.left, band.right, across_, box_.width);
    const auto [top, bottom] = reach(band.top, band.bottom, down_, box_.height);
    const WindowRect rect{box_.x + left, box_.y + top, right - left, bottom - top};
    if (rect.width <= 0 || rect.height <= 0) return;
    Paint(rect, frame);
    changed.push_back(rect);
  }

  WindowRect box_;
  ScreenImage shown_;
  std::vector<std::uint32_t> source_pixels_;
  Image source_;
  double across_ = 1, down_ = 1;  // picture pixels to a window pixel
};

WindowCanvas::WindowCanvas()
    : screen_(std::make_unique<Pane>()), status_(std::make_unique<Pane>()) {}

WindowCanvas::~WindowCanvas() = default;

void WindowCanvas::Arrange(int width, int height, const WindowLayout& layout) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  screen_->Place(layout.screen);
  status_->Place(layout.status);
  whole_ = true;
}

std::vector<WindowRect> WindowCanvas::Show(const ScreenImage& screen, const ScreenImage& status) {
  std::vector<WindowRect> changed;
  if (width_ == 0 || height_ == 0) return changed;
  const Image frame(
      pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_, pixels_.data(), width_ * 4));
  screen_->Take(screen, frame.get(), changed);
  status_->Take(status, frame.get(), changed);
  if (whole_) {
    whole_ = false;
    return {{0, 0, width_, height_}};
  }
  // A box a rounding wider than the window is painted only where the window is.
  std::vector<WindowRect> inside;
  for (const WindowRect& rect : changed) {
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width_);
    const int bottom = std::min(rect.y + rect.height, height_);
    if (right > left && bottom > top) inside.push_back({left, top, right - left, bottom - top});
  }
  return inside;
}

}  // namespace platform
