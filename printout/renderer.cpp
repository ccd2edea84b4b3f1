#include "printout/renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/export_destination.h"
#include "platform/video/cp437.h"

namespace printout {

namespace {

constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
// A 9-pin character has seven pins above its baseline and two below: the
// font's baseline sits 9/72 inch under the top of the cell, so capitals and
// descenders stay inside a 1/6 inch line.
constexpr double kBaseline = kUnitsPerInch * 9.0 / 72.0;
constexpr double kUnderlineAt = kBaseline + kUnitsPerInch / 54.0;
constexpr double kUnderlineThickness = kUnitsPerInch / 108.0;
constexpr const char* kFontFamily = "DejaVu Sans Mono";
// Dots are stroked in batches, so a page of them does not make one huge path.
constexpr std::size_t kStrokesPerPath = 20000;
constexpr unsigned long kDotGlyph = 1;

// The file being written, under a temporary name until it is whole.
class OutputFile {
 public:
  // Written beside its final name and renamed over it, a link's target
  // replaced and the link kept; a device or a FIFO is written in place.
  explicit OutputFile(const std::filesystem::path& path) {
    destination_ = platform::ResolveExport(path);
    if (destination_.error != 0) {
      error_ = std::strerror(destination_.error);
      return;
    }
    written_ = destination_.in_place ? destination_.path.string()
                                     : destination_.path.string() + ".partial";
    file_ = std::fopen(written_.c_str(), "wb");
    if (!file_) error_ = std::strerror(errno);
  }
  ~OutputFile() {
    if (file_) std::fclose(file_);
    if (!committed_ && !destination_.in_place && !written_.empty()) std::remove(written_.c_str());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<OutputFile*>(closure);
    if (!self->file_ || !self->error_.empty()) return CAIRO_STATUS_WRITE_ERROR;
    if (std::fwrite(data, 1, length, self->file_) != length) {
      self->error_ = std::strerror(errno);
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  const std::string& Error() const { return error_; }

  // The reason it failed, or "" once the file has its final name.
  std::string Commit(cairo_status_t status) {
    if (error_.empty() && status != CAIRO_STATUS_SUCCESS) error_ = cairo_status_to_string(status);
    if (!error_.empty()) return error_;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed ||
        (!destination_.in_place && std::rename(written_.c_str(), destination_.path.c_str()) != 0)) {
      error_ = std::strerror(errno);
      return error_;
    }
    committed_ = true;
    return "";
  }

 private:
  platform::ExportDestination destination_;
  std::string written_;
  std::FILE* file_ = nullptr;
  std::string error_;
  bool committed_ = false;
};

// Cairo and fontconfig keep the faces they looked up until the process
// ends; they are handed back at exit, when no cairo object is left, so leak
// checkers see a clean end.
void ReleaseFontCachesAtExit() {
  static const bool registered = [] {
    std::atexit([] {
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  static_cast<void>(registered);
}

// The monospaced faces, sized so that one character is exactly 1/10 inch
// wide; every glyph is still placed at its own column.
class Typewriter {
 public:
  explicit Typewriter(cairo_t* cr) {
    ReleaseFontCachesAtExit();
    for (int style = 0; style < 4; ++style) {
      faces_[style] = cairo_toy_font_face_create(
          kFontFamily, (style & 2) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
          (style & 1) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_face(cr, faces_[0]);
    cairo_set_font_size(cr, kUnitsPerInch);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "0", &extents);
    size_ = extents.x_advance > 0 ? kUnitsPerInch * kCharacterWidth / extents.x_advance
                                  : kUnitsPerInch / 6.0;
  }
  ~Typewriter() {
    for (auto* face : faces_) cairo_font_face_destroy(face);
  }
  Typewriter(const Typewriter&) = delete;
  Typewriter& operator=(const Typewriter&) = delete;

  void Use(cairo_t* cr, std::uint8_t style) const {
    cairo_set_font_face(cr, faces_[((style & kBold) ? 1 : 0) | ((style & kItalic) ? 2 : 0)]);
    cairo_set_font_size(cr, size_);
  }

 private:
  cairo_font_face_t* faces_[4] = {};
  double size_ = 0;
};

// One run of characters on a line in one style, shown as text with the
// glyphs at their columns, so the PDF holds the words and not just shapes.
void ShowRun(cairo_t* cr, const std::vector<PrintedCharacter>& run) {
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  for (const auto& character : run) {
    const std::string_view utf8 = platform::Cp437ToUtf8(character.code);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    const double x = character.x;
    const double y = character.y + kBaseline;
    if (cairo_scaled_font_text_to_glyphs(font, x, y, utf8.data(), static_cast<int>(utf8.size()),
                                         &found, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS) {
      continue;
    }
    glyphs.insert(glyphs.end(), found, found + count);
    cairo_glyph_free(found);
    text += utf8;
    clusters.push_back({static_cast<int>(utf8.size()), count});
  }
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  for (const auto& character : run) {
    if ((character.style & kUnderline) == 0) continue;
    cairo_rectangle(cr, character.x, character.y + kUnderlineAt, kCharacterWidth,
                    kUnderlineThickness);
  }
  cairo_fill(cr);
}

void DrawCharacters(cairo_t* cr, const Page& page) {
  const Typewriter typewriter(cr);
  std::vector<PrintedCharacter> run;
  const auto flush = [&] {
    if (run.empty()) return;
    typewriter.Use(cr, run.front().style);
    ShowRun(cr, run);
    run.clear();
  };
  for (const auto& character : page.characters) {
    if (!run.empty() && (character.y != run.back().y || character.style != run.back().style ||
                         character.x <= run.back().x)) {
      flush();
    }
    run.push_back(character);
  }
  flush();
}

// Each dot is a round-capped stroke of no length, which cairo paints as a
// filled circle the width of the line. Dots in a row that overlap (120 and
// 240 per inch) are one stroke from the first centre to the last: the same
// ink to within 1/720 inch, and a fraction of the work. Pictures are drawn so.
void StrokeDots(cairo_t* cr, const Page& page) {
  std::vector<Dot> dots = page.dots;
  std::sort(dots.begin(), dots.end(),
            [](const Dot& a, const Dot& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  cairo_set_line_width(cr, kDotDiameter);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  std::size_t in_path = 0;
  for (std::size_t first = 0; first < dots.size();) {
    std::size_t last = first;
    while (last + 1 < dots.size() && dots[last + 1].y == dots[first].y &&
           dots[last + 1].x - dots[last].x < kDotDiameter) {
      ++last;
    }
    cairo_move_to(cr, dots[first].x, dots[first].y);
    cairo_line_to(cr, dots[last].x, dots[last].y);
    if (++in_path == kStrokesPerPath) {
      cairo_stroke(cr);
      in_path = 0;
    }
    first = last + 1;
  }
  cairo_stroke(cr);
}

// The one glyph of the dot font: a filled circle one em across, centred on
// the glyph's origin.
cairo_status_t RenderDot(cairo_scaled_font_t*, unsigned long, cairo_t* cr,
                         cairo_text_extents_t* extents) {
  cairo_arc(cr, 0, 0, 0.5, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  *extents = {-0.5, -0.5, 1, 1, 0, 0};
  return CAIRO_STATUS_SUCCESS;
}

// In a PDF the dots are glyphs of a one-glyph font a dot across: the circle is
// written once, and each dot is its place in a text run, a few bytes where a
// stroke costs a path. Each glyph stands for no text, so the page's text is
// still only what the printer printed as characters.
void ShowDots(cairo_t* cr, const Page& page) {
  if (page.dots.empty()) return;
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(face, RenderDot);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, kDotDiameter);
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(page.dots.size());
  for (const Dot& dot : page.dots)
    glyphs.push_back({kDotGlyph, static_cast<double>(dot.x), static_cast<double>(dot.y)});
  const std::vector<cairo_text_cluster_t> clusters(glyphs.size(), cairo_text_cluster_t{0, 1});
  cairo_show_text_glyphs(cr, "", 0, glyphs.data(), static_cast<int>(glyphs.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  cairo_set_font_face(cr, nullptr);
  cairo_font_face_destroy(face);
}

using DotPainter = void (*)(cairo_t*, const Page&);

// Draws in units of the page model, from the paper's top left corner.
void DrawPage(cairo_t* cr, const Page& page, double scale, DotPainter paint_dots) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, kLeftMargin, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  paint_dots(cr, page);
  DrawCharacters(cr, page);
  cairo_restore(cr);
}

}  // namespace

std::string WritePdf(const Printout& printout, const std::filesystem::path& path) {
  OutputFile file(path);
  if (!file.Error().empty()) return file.Error();
  const double width = kPaperWidth * kPointsPerUnit;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      &OutputFile::Write, &file, width, kDefaultPageLength * kPointsPerUnit);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "gdl-print");
  cairo_t* cr = cairo_create(surface);
  for (const Page& page : printout.pages) {
    cairo_pdf_surface_set_size(surface, width, page.length * kPointsPerUnit);
    DrawPage(cr, page, kPointsPerUnit, ShowDots);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return file.Commit(status);
}

std::string WritePng(const Page& page, const std::filesystem::path& path, int dots_per_inch) {
  const double scale = static_cast<double>(dots_per_inch) / kUnitsPerInch;
  const int width = static_cast<int>(std::ceil(kPaperWidth * scale));
  const int height = static_cast<int>(std::ceil(page.length * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawPage(cr, page, scale, StrokeDots);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  OutputFile file(path);
  if (!file.Error().empty()) {
    cairo_surface_destroy(surface);
    return file.Error();
  }
  if (status == CAIRO_STATUS_SUCCESS) {
    status = cairo_surface_write_to_png_stream(surface, &OutputFile::Write, &file);
  }
  cairo_surface_destroy(surface);
  return file.Commit(status);
}

}  // namespace printout
