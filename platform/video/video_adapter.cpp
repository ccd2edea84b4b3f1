#include "platform/video/video_adapter.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/service_error.h"
#include "platform/video/cp437.h"
#include "platform/video/round_to_nearest.h"

namespace platform {

namespace {

constexpr int kTextForeground = 7;
constexpr int kGraphicsForeground = 3;  // the highest attribute draws by default

int Cell(int row, int column) {
  return (row - 1) * kTextColumns + (column - 1);
}

// The bytes a print acts on rather than shows: bell, line feed, return.
bool IsControlCode(std::uint8_t byte) {
  return byte == 7 || byte == 10 || byte == 13;
}

// The text cell under a pixel on the screen: unsigned, so the divisions are
// a multiply and a shift for each pixel drawn.
std::size_t CellUnder(int x, int y) {
  return static_cast<std::size_t>(static_cast<unsigned>(y) / kCellHeight * kTextColumns +
                                  static_cast<unsigned>(x) / kCellWidth);
}

constexpr std::uint8_t kNoGlyph[kCellHeight] = {};  // without a font, blank cells

// Eight bytes as one word, for comparing text eight cells at a time.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;

std::uint64_t LoadWord(const void* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether a byte of `word` is below 14, as the control codes and 0 are: the
// loops eight bytes at a time leave such words to the loops byte by byte.
bool MayHoldControlCode(std::uint64_t word) {
  return ((word - kEveryByte * 14) & ~word & (kEveryByte * 0x80)) != 0;
}

// 0x80 in each byte of `word` that is not 0, and 0 in the others.
std::uint64_t NonZeroBytes(std::uint64_t word) {
  const std::uint64_t low_bits = kEveryByte * 0x7F;
  return (((word & low_bits) + low_bits) | word) & (kEveryByte * 0x80);
}

// A text page as a mode set leaves it.
constexpr TextPage kBlankTextPage{};

void IllegalCall(const char* what) {
  throw ServiceError(std::string("Illegal function call: ") + what);
}

}  // namespace

VideoAdapter::VideoAdapter(const Font* graphics_font) : font_(graphics_font) {
  SetScreenMode(ScreenMode::Text);
}

void VideoAdapter::SetScreenMode(ScreenMode mode) {
  mode_ = mode;
  text_blank_.fill(true);
  for (std::size_t page = 0; page < graphics_pages_.size(); ++page) ClearGraphics(page);
  drawn_ = displayed_ = 0;
  row_ = column_ = 1;
  wrap_pending_ = false;
  foreground_ = mode == ScreenMode::Text ? kTextForeground : kGraphicsForeground;
  background_ = 0;
  view_x1_ = 0;
  view_y1_ = 0;
  view_x2_ = kGraphicsWidth - 1;
  view_y2_ = kGraphicsHeight - 1;
  world_set_ = false;
  pen_x_ = kGraphicsWidth / 2;
  pen_y_ = kGraphicsHeight / 2;
  pen_scale_ = 4;
  pen_colour_ = -1;
  MarkAllRows();
  ++generation_;
}

void VideoAdapter::ClearGraphics(std::size_t page_index) {
  if (!graphics_drawn_[page_index]) return;
  auto& page = graphics_pages_[page_index];
  page.pixels.Clear();
  page.characters.fill(0);
  page.pen_texts.clear();
  glyphs_to_draw_[page_index].reset();
  graphics_drawn_[page_index] = false;
  MarkAllRows();
}

const TextPage& VideoAdapter::Text(int page) const {
  const auto index = static_cast<std::size_t>(page);
  return text_blank_.at(index) ? kBlankTextPage : *text_pages_[index];
}

TextPage& VideoAdapter::WrittenText(int page) {
  const auto index = static_cast<std::size_t>(page);
  auto& written = text_pages_[index];
  if (!written) {
    written = std::make_unique<TextPage>();  // made blank
  } else if (text_blank_[index]) {
    written->fill(TextCell{});
  }
  text_blank_[index] = false;
  return *written;
}

const GraphicsPage& VideoAdapter::Graphics(int page) const {
  DrawGlyphs(static_cast<std::size_t>(page));
  return graphics_pages_.at(static_cast<std::size_t>(page));
}

void VideoAdapter::DrawGlyph(std::size_t page_index, std::size_t cell) const {
  auto& page = graphics_pages_[page_index];
  const auto character = page.characters[cell];
  const std::uint8_t* glyph =
      font_ ? &font_->glyphs[static_cast<std::size_t>(character) * font_->height] : kNoGlyph;
  const int at = static_cast<int>(cell);
  page.pixels.PutGlyph(at % kTextColumns * kCellWidth, at / kTextColumns * kCellHeight, glyph,
                       page.character_colours[cell]);
  glyphs_to_draw_[page_index][cell] = false;
}

void VideoAdapter::DrawGlyphs(std::size_t page_index) const {
  const auto& to_draw = glyphs_to_draw_.at(page_index);
  if (to_draw.none()) return;
  for (std::size_t cell = 0; cell < to_draw.size(); ++cell)
    if (to_draw[cell]) DrawGlyph(page_index, cell);
}

void VideoAdapter::DrawGlyphUnder(std::size_t page_index, int x, int y) const {
  const auto cell = CellUnder(x, y);
  if (glyphs_to_draw_[page_index][cell]) DrawGlyph(page_index, cell);
}

GraphicsPage& VideoAdapter::DrawnGraphics() {
  graphics_drawn_[static_cast<std::size_t>(drawn_)] = true;
  return graphics_pages_[static_cast<std::size_t>(drawn_)];
}

VideoStateInfo VideoAdapter::VideoState() const {
  return VideoStateInfo{mode_ == ScreenMode::Text ? 3 : 16, kTextColumns, displayed_};
}

void VideoAdapter::SetPages(int drawn_on, int displayed) {
  if (drawn_on < 0 || drawn_on >= PageCount() || displayed < 0 || displayed >= PageCount()) {
    IllegalCall("video page");
  }
  drawn_ = drawn_on;
  if (displayed != displayed_) MarkAllRows();
  displayed_ = displayed;
  ++generation_;
}

void VideoAdapter::CopyPage(int from, int to) {
  if (from < 0 || from >= PageCount() || to < 0 || to >= PageCount()) IllegalCall("page copy");
  if (mode_ == ScreenMode::Text) {
    // A blank page copies as a flag.
    if (text_blank_[static_cast<std::size_t>(from)]) {
      text_blank_[static_cast<std::size_t>(to)] = true;
    } else if (from != to) {
      WrittenText(to) = Text(from);
    }
  } else {
    const auto source = static_cast<std::size_t>(from), target = static_cast<std::size_t>(to);
    if (graphics_drawn_[source]) {
      graphics_pages_[target] = graphics_pages_[source];
      glyphs_to_draw_[target] = glyphs_to_draw_[source];
    } else {
      // A page not drawn on since it was cleared is blank: clearing the
      // target gives the copy without copying a screen of zeros.
      ClearGraphics(target);
      graphics_pages_[target].character_colours = graphics_pages_[source].character_colours;
    }
    graphics_drawn_[target] = graphics_drawn_[source];
  }
  MarkAllRows();
  ++generation_;
}

void VideoAdapter::Locate(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) IllegalCall("cursor");
  row_ = row;
  column_ = column;
  wrap_pending_ = false;
  cursor_visible_ = false;
  ++generation_;
}

void VideoAdapter::ShowCursor(bool visible) {
  cursor_visible_ = visible;
  ++generation_;
}

void VideoAdapter::SetColor(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void VideoAdapter::Print(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == 7) {
      Beep();
      ++at;
      continue;
    }
    if (byte == 13 || byte == 10) {
      NewLine();
      ++at;
      continue;
    }
    if (wrap_pending_) {
      wrap_pending_ = false;
      column_ = 1;
      LineFeed();
    }
    at += PutSpan(bytes.substr(at));
  }
  ++generation_;
}

void VideoAdapter::NewLine() {
  wrap_pending_ = false;
  column_ = 1;
  LineFeed();
  ++generation_;
}

std::size_t VideoAdapter::PutSpan(std::string_view bytes) {
  const int cell = Cell(row_, column_);
  MarkRows(row_ - 1, row_ - 1);
  const std::size_t room = static_cast<std::size_t>(kTextColumns - column_ + 1);
  const std::size_t limit = std::min(bytes.size(), room);
  // Each loop looks for the span's end as it writes: a separate pass to find
  // it first would cost as much again as the writing.
  std::size_t count = 0;
  if (mode_ == ScreenMode::Text) {
    const auto attribute = static_cast<std::uint8_t>(
        (foreground_ & 0x0F) | ((background_ & 0x07) << 4) | ((foreground_ & 0x10) << 3));
    TextCell* cells = &WrittenText(drawn_)[static_cast<std::size_t>(cell)];
    for (; limit - count >= sizeof(std::uint64_t); count += sizeof(std::uint64_t)) {
      if (MayHoldControlCode(LoadWord(bytes.data() + count))) break;
      for (std::size_t i = count; i < count + sizeof(std::uint64_t); ++i)
        cells[i] = TextCell{static_cast<std::uint8_t>(bytes[i]), attribute};
    }
    for (; count < limit; ++count) {
      const auto character = static_cast<std::uint8_t>(bytes[count]);
      if (IsControlCode(character)) break;
      cells[count] = TextCell{character, attribute};
    }
  } else {
    auto& page = DrawnGraphics();
    auto& to_draw = glyphs_to_draw_[static_cast<std::size_t>(drawn_)];
    const auto colour = static_cast<std::uint8_t>(foreground_ & 3);
    std::uint8_t* characters = &page.characters[static_cast<std::size_t>(cell)];
    std::uint8_t* colours = &page.character_colours[static_cast<std::size_t>(cell)];
    // Text printed again over itself (a run's point line) differs in a few
    // cells: eight at a time, only those are looked at one by one.
    if constexpr (std::endian::native == std::endian::little) {
      const std::uint64_t colour_bytes = kEveryByte * colour;
      for (; limit - count >= sizeof(std::uint64_t); count += sizeof(std::uint64_t)) {
        const std::uint64_t word = LoadWord(bytes.data() + count);
        if (MayHoldControlCode(word)) break;  // or 0, which always draws
        std::uint64_t differ = NonZeroBytes((word ^ LoadWord(characters + count)) |
                                            (LoadWord(colours + count) ^ colour_bytes));
        for (; differ != 0; differ &= differ - 1) {
          const std::size_t at = count + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
          characters[at] = static_cast<std::uint8_t>(bytes[at]);
          colours[at] = colour;
          to_draw[static_cast<std::size_t>(cell) + at] = true;
        }
      }
    }
    for (; count < limit; ++count) {
      const auto character = static_cast<std::uint8_t>(bytes[count]);
      if (IsControlCode(character)) break;
      // A cell keeps its character only while nothing is drawn over it: the
      // same character in the same colour leaves its pixels as they are.
      if (characters[count] != character || colours[count] != colour || character == 0) {
        characters[count] = character;
        colours[count] = colour;
        to_draw[static_cast<std::size_t>(cell) + count] = true;
      }
    }
  }
  column_ += static_cast<int>(count);
  if (column_ > kTextColumns) {
    // The cursor stays on the last column until the next character wraps.
    column_ = kTextColumns;
    wrap_pending_ = true;
  }
  return count;
}

void VideoAdapter::LineFeed() {
  if (row_ < kTextRows) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void VideoAdapter::ScrollUp() {
  MarkAllRows();
  if (mode_ == ScreenMode::Text) {
    auto& page = WrittenText(drawn_);
    std::copy(page.begin() + kTextColumns, page.end(), page.begin());
    const auto blank = TextCell{
        ' ', static_cast<std::uint8_t>((foreground_ & 0x0F) | ((background_ & 0x07) << 4))};
    std::fill(page.end() - kTextColumns, page.end(), blank);
  } else {
    // The glyphs still to be drawn move up with their characters; the top
    // row's leave the screen.
    glyphs_to_draw_[static_cast<std::size_t>(drawn_)] >>= kTextColumns;
    auto& page = DrawnGraphics();
    page.pixels.ScrollUp(kCellHeight);
    std::copy(page.characters.begin() + kTextColumns, page.characters.end(),
              page.characters.begin());
    std::fill(page.characters.end() - kTextColumns, page.characters.end(), 0);
    std::copy(page.character_colours.begin() + kTextColumns, page.character_colours.end(),
              page.character_colours.begin());
  }
}

void VideoAdapter::ClearScreen() {
  if (mode_ == ScreenMode::Text) {
    const auto blank = TextCell{
        ' ', static_cast<std::uint8_t>((foreground_ & 0x0F) | ((background_ & 0x07) << 4))};
    if (blank == TextCell{}) {
      text_blank_[static_cast<std::size_t>(drawn_)] = true;
    } else {
      WrittenText(drawn_).fill(blank);
    }
  } else {
    ClearGraphics(static_cast<std::size_t>(drawn_));
  }
  MarkAllRows();
  row_ = column_ = 1;
  wrap_pending_ = false;
  ++generation_;
}

void VideoAdapter::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  if (mode_ != ScreenMode::Graphics) IllegalCall("viewport in text mode");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0 || y1 < 0 || x2 >= kGraphicsWidth || y2 >= kGraphicsHeight) IllegalCall("viewport");
  view_x1_ = 0;
  view_y1_ = 0;
  view_x2_ = kGraphicsWidth - 1;
  view_y2_ = kGraphicsHeight - 1;
  if (border >= 0) {
    const int bx1 = std::max(x1 - 1, 0), by1 = std::max(y1 - 1, 0);
    const int bx2 = std::min(x2 + 1, kGraphicsWidth - 1),
              by2 = std::min(y2 + 1, kGraphicsHeight - 1);
    ScreenLine(bx1, by1, bx2, by1, border);
    ScreenLine(bx2, by1, bx2, by2, border);
    ScreenLine(bx2, by2, bx1, by2, border);
    ScreenLine(bx1, by2, bx1, by1, border);
  }
  view_x1_ = x1;
  view_y1_ = y1;
  view_x2_ = x2;
  view_y2_ = y2;
  KeepWorldScale();
  if (fill >= 0) FillViewport(fill);
  pen_x_ = (x1 + x2) / 2;
  pen_y_ = (y1 + y2) / 2;
  ++generation_;
}

void VideoAdapter::SetWorld(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2) IllegalCall("world coordinates");
  world_set_ = true;
  world_x1_ = x1;
  world_y1_ = y1;
  world_x2_ = x2;
  world_y2_ = y2;
  KeepWorldScale();
}

void VideoAdapter::ClearViewport() {
  FillViewport(0);
  ++generation_;
}

void VideoAdapter::FillRectangle(int x1, int y1, int x2, int y2, int attribute) {
  const auto page_index = static_cast<std::size_t>(drawn_);
  auto& page = DrawnGraphics();
  auto& to_draw = glyphs_to_draw_[page_index];
  const int first_row = y1 / kCellHeight, last_row = y2 / kCellHeight;
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = x1 / kCellWidth; column <= x2 / kCellWidth; ++column) {
      const auto cell = static_cast<std::size_t>(row * kTextColumns + column);
      // A glyph still to be drawn goes on first where the fill leaves some of
      // its cell; where the fill covers the cell whole, it need never be.
      if (to_draw[cell]) {
        const int left = column * kCellWidth, top = row * kCellHeight;
        if (left >= x1 && left + kCellWidth - 1 <= x2 && top >= y1 && top + kCellHeight - 1 <= y2)
          to_draw[cell] = false;
        else
          DrawGlyph(page_index, cell);
      }
      // The cells drawn over show blank, as after any pixel.
      ClearCharacter(page, cell);
    }
  }
  page.pixels.Fill(x1, y1, x2, y2, attribute);
}

void VideoAdapter::FillViewport(int attribute) {
  FillRectangle(view_x1_, view_y1_, view_x2_, view_y2_, attribute);
  // Pen text that starts inside goes with the pixels.
  std::erase_if(DrawnGraphics().pen_texts, [&](const PenText& text) {
    return text.x >= view_x1_ && text.x <= view_x2_ && text.y >= view_y1_ && text.y <= view_y2_;
  });
}

void VideoAdapter::KeepWorldScale() {
  world_scale_x_ = (view_x2_ - view_x1_) / (world_x2_ - world_x1_);
  world_scale_y_ = (view_y2_ - view_y1_) / (world_y2_ - world_y1_);
}

int VideoAdapter::ToScreenX(double x) const {
  if (!world_set_) return view_x1_ + static_cast<int>(RoundToNearest(x));
  return view_x1_ + static_cast<int>(RoundToNearest((x - world_x1_) * world_scale_x_));
}

int VideoAdapter::ToScreenY(double y) const {
  if (!world_set_) return view_y1_ + static_cast<int>(RoundToNearest(y));
  return view_y2_ - static_cast<int>(RoundToNearest((y - world_y1_) * world_scale_y_));
}

void VideoAdapter::PlotScreenPixel(int x, int y, int attribute) {
  if (x < view_x1_ || x > view_x2_ || y < view_y1_ || y > view_y2_) return;
  DrawGlyphUnder(static_cast<std::size_t>(drawn_), x, y);
  auto& page = DrawnGraphics();
  page.pixels.Set(x, y, attribute);
  ClearCharacter(page, CellUnder(x, y));
}

void VideoAdapter::ClearCharacter(GraphicsPage& page, std::size_t cell) {
  // A cell that shows no character already reads the same: its row has
  // not changed for a reader of the text.
  if (page.characters[cell] == 0) return;
  page.characters[cell] = 0;
  changed_rows_ |= 1U << (cell / kTextColumns);
}

void VideoAdapter::ScreenLine(int x1, int y1, int x2, int y2, int attribute) {
  // A line along a row or a column is a rectangle one pixel wide, its part
  // inside the viewport filled a byte of pixels at a time.
  if (x1 == x2 || y1 == y2) {
    const int left = std::max(std::min(x1, x2), view_x1_);
    const int right = std::min(std::max(x1, x2), view_x2_);
    const int top = std::max(std::min(y1, y2), view_y1_);
    const int bottom = std::min(std::max(y1, y2), view_y2_);
    if (left <= right && top <= bottom) FillRectangle(left, top, right, bottom, attribute);
    return;
  }
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    PlotScreenPixel(x1, y1, attribute);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void VideoAdapter::SetPixel(double x, double y, int attribute) {
  if (mode_ != ScreenMode::Graphics) IllegalCall("pixel in text mode");
  pen_x_ = ToScreenX(x);
  pen_y_ = ToScreenY(y);
  PlotScreenPixel(pen_x_, pen_y_, attribute);
  ++generation_;
}

void VideoAdapter::DrawLine(double x1, double y1, double x2, double y2, int attribute) {
  if (mode_ != ScreenMode::Graphics) IllegalCall("line in text mode");
  const int sx2 = ToScreenX(x2), sy2 = ToScreenY(y2);
  ScreenLine(ToScreenX(x1), ToScreenY(y1), sx2, sy2, attribute);
  pen_x_ = sx2;
  pen_y_ = sy2;
  ++generation_;
}

void VideoAdapter::Draw(std::string_view commands) {
  if (mode_ != ScreenMode::Graphics) IllegalCall("pen commands in text mode");
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < commands.size() && (commands[i] == ' ' || commands[i] == ';')) ++i;
  };
  auto number = [&](int fallback) {
    skip_blanks();
    bool negative = false;
    if (i < commands.size() && (commands[i] == '+' || commands[i] == '-'))
      negative = commands[i++] == '-';
    if (i >= commands.size() || !std::isdigit(static_cast<unsigned char>(commands[i]))) {
      return negative ? -fallback : fallback;
    }
    int value = 0;
    while (i < commands.size() && std::isdigit(static_cast<unsigned char>(commands[i]))) {
      value = std::min(value * 10 + (commands[i++] - '0'), 32767);
    }
    return negative ? -value : value;
  };
  // A colour chosen by C stays the pen's colour for later strings.
  int colour = pen_colour_ >= 0 ? pen_colour_ : foreground_;
  bool blind = false, back = false;
  auto move = [&](int dx, int dy) {
    const int to_x = pen_x_ + dx * pen_scale_ / 4, to_y = pen_y_ + dy * pen_scale_ / 4;
    if (!blind) ScreenLine(pen_x_, pen_y_, to_x, to_y, colour);
    if (!back) {
      pen_x_ = to_x;
      pen_y_ = to_y;
    }
    blind = back = false;
  };
  while (i < commands.size()) {
    skip_blanks();
    if (i >= commands.size()) break;
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[i++])));
    switch (command) {
      case 'U':
        move(0, -number(1));
        break;
      case 'D':
        move(0, number(1));
        break;
      case 'L':
        move(-number(1), 0);
        break;
      case 'R':
        move(number(1), 0);
        break;
      case 'E': {
        const int n = number(1);
        move(n, -n);
        break;
      }
      case 'F': {
        const int n = number(1);
        move(n, n);
        break;
      }
      case 'G': {
        const int n = number(1);
        move(-n, n);
        break;
      }
      case 'H': {
        const int n = number(1);
        move(-n, -n);
        break;
      }
      case 'M': {
        skip_blanks();
        const bool relative = i < commands.size() && (commands[i] == '+' || commands[i] == '-');
        const int x = number(0);
        skip_blanks();
        if (i < commands.size() && commands[i] == ',') ++i;
        const int y = number(0);
        if (relative) {
          move(x, y);
        } else {
          const int saved_scale = pen_scale_;
          pen_scale_ = 4;
          move(view_x1_ + x - pen_x_, view_y1_ + y - pen_y_);
          pen_scale_ = saved_scale;
        }
        break;
      }
      case 'B':
        blind = true;
        break;
      case 'N':
        back = true;
        break;
      case 'C':
        colour = pen_colour_ = number(foreground_);
        break;
      case 'S':
        pen_scale_ = std::max(number(4), 1);
        break;
      default:
        IllegalCall("pen command");
    }
  }
  ++generation_;
}

void VideoAdapter::DrawCharacters(std::string_view commands, std::string_view shows) {
  const int x = pen_x_, y = pen_y_;
  Draw(commands);
  auto& texts = DrawnGraphics().pen_texts;
  // A string that goes on where the last one left the pen adds to its text;
  // one drawn again where another started replaces it.
  if (!texts.empty() && texts.back().end_x == x && std::abs(texts.back().y - y) <= 1) {
    texts.back().text += shows;
    texts.back().end_x = pen_x_;
    return;
  }
  std::erase_if(texts, [&](const PenText& text) { return text.x == x && text.y == y; });
  texts.push_back({x, y, pen_x_, std::string(shows), pen_colour_ >= 0 ? pen_colour_ : foreground_});
}

int VideoAdapter::PixelAt(int x, int y) const {
  if (mode_ != ScreenMode::Graphics || x < 0 || y < 0 || x >= kGraphicsWidth ||
      y >= kGraphicsHeight) {
    return 0;
  }
  DrawGlyphUnder(static_cast<std::size_t>(drawn_), x, y);
  return graphics_pages_[static_cast<std::size_t>(drawn_)].pixels.At(x, y);
}

std::string VideoAdapter::DisplayedText(bool keep_trailing_blanks) const {
  std::string out;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= kTextColumns; ++column) {
      const int cell = Cell(row, column);
      std::uint8_t character = mode_ == ScreenMode::Text
                                   ? Text(displayed_)[static_cast<std::size_t>(cell)].character
                                   : graphics_pages_[static_cast<std::size_t>(displayed_)]
                                         .characters[static_cast<std::size_t>(cell)];
      if (character == 0) character = ' ';
      line += static_cast<char>(character);
    }
    while (!keep_trailing_blanks && !line.empty() && line.back() == ' ') line.pop_back();
    out += Cp437ToUtf8(line) + "\n";
  }
  return out;
}

}  // namespace platform
