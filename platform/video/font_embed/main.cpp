// Writes the console faces the program carries as a C++ source file:
//   gdl-font-embed FONT_FOLDER OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/video/font_embed/psf_font.h"

namespace {

void WriteGlyphs(std::ostream& out, const char* name, const platform::Font& font) {
  out << "const std::uint8_t " << name << "[256 * " << font.height << "] = {";
  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X,", font.glyphs[i]);
    out << (i % 16 == 0 ? "\n    " : " ") << byte;
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gdl-font-embed FONT_FOLDER OUTPUT.cpp\n";
    return 2;
  }
  const std::string folder = argv[1];
  const auto graphics = platform::ReadGraphicsFace(folder);
  const auto text = platform::ReadTextFace(folder);
  if (!graphics || !text) {
    std::cerr << "gdl-font-embed: cannot read cp865-8x14, cp850-8x14 and default8x16 in " << folder
              << " (Debian's kbd and console-data packages)\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::trunc);
  out << "// Made from the console fonts in " << folder << " when the program was built.\n"
      << "#include \"platform/video/embedded_fonts.h\"\n\nnamespace platform {\n\n";
  WriteGlyphs(out, "kGraphicsFaceGlyphs", *graphics);
  out << "\n";
  WriteGlyphs(out, "kTextFaceGlyphs", *text);
  out << "\n}  // namespace platform\n";
  out.close();
  if (!out) {
    std::cerr << "gdl-font-embed: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
