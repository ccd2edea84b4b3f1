// Draws printed pages with cairo: as a PDF whose text is real, searchable
// text, and as PNG pictures. Dots are filled circles at their exact places.
#pragma once

#include <filesystem>
#include <string>

#include "printout/page_model.h"

namespace printout {

inline constexpr int kLeastDpi = 20;
inline constexpr int kMostDpi = 300;

// Each returns an empty string when the file is written, else the reason it
// is not. A file appears whole or not at all (a symlink's target replaced,
// the link kept); a device or a FIFO is written in place.
std::string WritePdf(const Printout& printout, const std::filesystem::path& path);
std::string WritePng(const Page& page, const std::filesystem::path& path, int dots_per_inch);

}  // namespace printout
