#include "platform/frontends/terminal/chafa_picture.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// The graphics screen's attributes shown as text colours.
constexpr std::uint8_t kCgaOfAttribute[4] = {0, 11, 13, 15};
constexpr gunichar kBlank = ' ', kFull = 0x2588;
// A terminal that does not give its cell size gets pictures for cells of this size.
constexpr int kAssumedCellWidth = 10, kAssumedCellHeight = 20;

int Distance(Rgb a, int packed) {
  const int r = (packed >> 16) & 0xFF, g = (packed >> 8) & 0xFF, b = packed & 0xFF;
  return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

// The graphics attribute nearest a colour chafa chose for a cell.
int NearestAttribute(int packed) {
  if (packed < 0) return 0;
  int best = 0;
  for (int attribute = 1; attribute < 4; ++attribute) {
    if (Distance(kGraphicsPalette[attribute], packed) < Distance(kGraphicsPalette[best], packed))
      best = attribute;
  }
  return best;
}

std::string Utf8(gunichar character) {
  char bytes[8];
  const gint length = g_unichar_to_utf8(character, bytes);
  return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace

struct ChafaPicture::Canvas {
  ChafaCanvasConfig* config = nullptr;
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvas* canvas = nullptr;
  CellBox box;
  PixelProtocol protocol = PixelProtocol::None;
  int cell_width = 0, cell_height = 0;
  int columns = 0, rows = 0;  // the canvas's cells, when not the box's

  ~Canvas() {
    if (canvas) chafa_canvas_unref(canvas);
    if (symbols) chafa_symbol_map_unref(symbols);
    if (config) chafa_canvas_config_unref(config);
  }
};

ChafaPicture::ChafaPicture() {
  // One thread does a frame in a fraction of the time between frames; more
  // only spin while they wait for each other, at several times the work.
  chafa_set_n_threads(1);
}
ChafaPicture::~ChafaPicture() = default;

void ChafaPicture::DrawSymbols(const GraphicsPage& page, const CellBox& box, TerminalCells& cells) {
  CellRect changed{0, 0, box.width, box.height};
  if (!symbols_ || symbols_->box != box) {
    auto canvas = std::make_unique<Canvas>();
    canvas->box = box;
    canvas->config = chafa_canvas_config_new();
    chafa_canvas_config_set_canvas_mode(canvas->config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(canvas->config, CHAFA_PIXEL_MODE_SYMBOLS);
    // The picture has four flat colours: a cell takes real ones, never a blend.
    chafa_canvas_config_set_color_extractor(canvas->config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
    chafa_canvas_config_set_dither_mode(canvas->config, CHAFA_DITHER_MODE_NONE);
    // The dots come whole, so a fuller search for the best symbol finds nothing better.
    chafa_canvas_config_set_work_factor(canvas->config, 0.5F);
    canvas->symbols = chafa_symbol_map_new();
    // Symbols made of the dot grid: braille, and the whole cell for filled areas.
    // (Quadrants and sextants mixed in make a line thicken and thin along its length.)
    chafa_symbol_map_add_by_tags(
        canvas->symbols,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                     CHAFA_SYMBOL_TAG_BRAILLE));
    chafa_canvas_config_set_symbol_map(canvas->config, canvas->symbols);
    symbols_ = std::move(canvas);
    drawn_cells_.assign(static_cast<std::size_t>(box.width * box.height), {});
  } else {
    // Each cell's symbol depends on its own pixels only: a plot that gains a
    // point converts the few cells under it, not the picture.
    changed = ChangedCells(drawn_page_, page, box);
  }
  if (!changed.Empty()) {
    ConvertSymbols(page, changed);
    drawn_page_ = page;
  }
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      cells.Put(box.top + y, box.left + x,
                drawn_cells_[static_cast<std::size_t>(y * box.width + x)]);
}

void ChafaPicture::ConvertSymbols(const GraphicsPage& page, const CellRect& part) {
  const CellBox& box = symbols_->box;
  const int columns = part.right - part.left, rows = part.bottom - part.top;
  // The page with its text cells blanked (the text goes over as characters),
  // first as dots: each dot is lit by any screen pixel it covers, so a
  // one-pixel plot line is never averaged away, and chafa sees whole dots it
  // can match.
  const int dots_across = box.width * kDotsAcross, dots_down = box.height * kDotsDown;
  const int part_across = columns * kDotsAcross, part_down = rows * kDotsDown;
  std::vector<std::uint8_t> dots(static_cast<std::size_t>(part_across * part_down));
  for (int dy = 0; dy < part_down; ++dy) {
    const DotSpan down = SpanOfDot(part.top * kDotsDown + dy, dots_down, kGraphicsHeight);
    for (int dx = 0; dx < part_across; ++dx) {
      const DotSpan across = SpanOfDot(part.left * kDotsAcross + dx, dots_across, kGraphicsWidth);
      int attribute = 0;
      for (int y = down.first; y < down.last; ++y) {
        for (int x = across.first; x < across.last; ++x) {
          const auto cell =
              static_cast<std::size_t>((y / kCellHeight) * kTextColumns + x / kCellWidth);
          if (page.characters[cell] != 0) continue;
          attribute = std::max(attribute, page.pixels.At(x, y));
        }
      }
      dots[static_cast<std::size_t>(dy * part_across + dx)] = static_cast<std::uint8_t>(attribute);
    }
  }
  // Then at the canvas's resolution, each dot a block of its pixels.
  const int width = columns * CHAFA_SYMBOL_WIDTH_PIXELS;
  const int height = rows * CHAFA_SYMBOL_HEIGHT_PIXELS;
  constexpr int kDotWidth = CHAFA_SYMBOL_WIDTH_PIXELS / kDotsAcross;
  constexpr int kDotHeight = CHAFA_SYMBOL_HEIGHT_PIXELS / kDotsDown;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int attribute =
          dots[static_cast<std::size_t>((y / kDotHeight) * part_across + x / kDotWidth)];
      const Rgb colour = kGraphicsPalette[static_cast<std::size_t>(attribute & 3)];
      const auto at = static_cast<std::size_t>(y * width + x) * 3;
      rgb[at] = colour.r;
      rgb[at + 1] = colour.g;
      rgb[at + 2] = colour.b;
    }
  }
  if (!symbols_->canvas || symbols_->columns != columns || symbols_->rows != rows) {
    if (symbols_->canvas) chafa_canvas_unref(symbols_->canvas);
    chafa_canvas_config_set_geometry(symbols_->config, columns, rows);
    symbols_->canvas = chafa_canvas_new(symbols_->config);
    symbols_->columns = columns;
    symbols_->rows = rows;
  }
  chafa_canvas_draw_all_pixels(symbols_->canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height,
                               width * 3);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      gint fg = 0, bg = 0;
      chafa_canvas_get_colors_at(symbols_->canvas, x, y, &fg, &bg);
      const gunichar symbol = chafa_canvas_get_char_at(symbols_->canvas, x, y);
      // A blank or a full cell shows one colour; chafa gives it the other of
      // a neighbour to save colour changes. Both made the one shown, a cell
      // depends on its own pixels alone and converts on its own.
      if (symbol == kBlank) fg = bg;
      if (symbol == kFull) bg = fg;
      drawn_cells_[static_cast<std::size_t>((part.top + y) * box.width + part.left + x)] = {
          Utf8(symbol), kCgaOfAttribute[NearestAttribute(fg)],
          kCgaOfAttribute[NearestAttribute(bg)]};
    }
  }
}

std::string ChafaPicture::DrawPixels(const ScreenImage& picture, const CellBox& box,
                                     const TerminalSize& size, PixelProtocol protocol) {
  const int cell_width = size.cell_width > 0 ? size.cell_width : kAssumedCellWidth;
  const int cell_height = size.cell_height > 0 ? size.cell_height : kAssumedCellHeight;
  if (!pixels_ || pixels_->box != box || pixels_->protocol != protocol ||
      pixels_->cell_width != cell_width || pixels_->cell_height != cell_height) {
    auto canvas = std::make_unique<Canvas>();
    canvas->box = box;
    canvas->protocol = protocol;
    canvas->cell_width = cell_width;
    canvas->cell_height = cell_height;
    canvas->config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(canvas->config, box.width, box.height);
    chafa_canvas_config_set_cell_geometry(canvas->config, cell_width, cell_height);
    chafa_canvas_config_set_pixel_mode(canvas->config, protocol == PixelProtocol::Kitty
                                                           ? CHAFA_PIXEL_MODE_KITTY
                                                           : CHAFA_PIXEL_MODE_SIXELS);
    chafa_canvas_config_set_dither_mode(canvas->config, CHAFA_DITHER_MODE_NONE);
    canvas->canvas = chafa_canvas_new(canvas->config);
    pixels_ = std::move(canvas);
  }
  chafa_canvas_draw_all_pixels(pixels_->canvas, CHAFA_PIXEL_RGB8, picture.rgb.data(), picture.width,
                               picture.height, picture.width * 3);
  // Every sequence either protocol needs, whatever the terminal database knows.
  ChafaTermDb* database = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(database);
  GString* printed = chafa_canvas_print(pixels_->canvas, info);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  return out;
}

PixelProtocol DetectPixelProtocol(bool answers_sixel) {
  ChafaTermDb* database = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(database, environ);
  const bool kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  chafa_term_info_unref(info);
  if (kitty) return PixelProtocol::Kitty;
  return answers_sixel ? PixelProtocol::Sixel : PixelProtocol::None;
}

}  // namespace platform
