// The pdf printer sink's drawing is cairo's, in a plugin (gdl-pdf.so) that
// only a session printing to pdf: loads; without it the program maps neither
// cairo nor the X and font libraries cairo brings.
#pragma once

#include <string>

#include "printout/pdf_printer.h"

namespace printout {

struct PdfPlugin {
  static constexpr int kVersion = 1;
  PdfWriter write_pdf;
};

// The plugin's writer, or nothing with `error` the line to show.
PdfWriter LoadPdfWriter(std::string& error);

}  // namespace printout
