// gdl-print FILE [-o OUT.pdf] [--png DIR] [--dpi N]: a printer stream as the
// 9-pin printer with US-letter paper would print it, as a PDF and PNGs.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/command_manners.h"
#include "printout/interpreter.h"
#include "printout/renderer.h"

namespace {

// Also the status for a stream that prints nothing and for --help, so 0 does not promise that a
// PDF exists.
constexpr int ExitRendered = 0;
constexpr int ExitOutputFailed = 1;
constexpr int ExitBadInput = 2;
// 64 MiB, or 67108864 bytes. The messages shift it back by 20 bits to print 64.
constexpr std::size_t kMostInputBytes = 64u << 20;

constexpr app::ExitStatus kExitStatuses[] = {
    {ExitRendered, "the stream was rendered"},
    {ExitOutputFailed, "an output could not be written"},
    {ExitBadInput, "the input could not be read, or a bad option"},
};

// The page, dot and character limits are read from a default-constructed printout::Bounds, so the
// help text follows those defaults. The memory figure is plain text and does not change with them.
std::string Bounds() {
  const printout::Bounds bounds;
  return "At most the first " + std::to_string(kMostInputBytes >> 20) + " MiB of FILE, " +
         std::to_string(bounds.pages) + " pages, " + std::to_string(bounds.dots) + " dots and " +
         std::to_string(bounds.characters) +
         " characters are rendered; a stream past a bound is cut short with a warning. So "
         "it takes at most about 250 MB of memory.";
}

// Pads to three digits but does not cut: 7 gives page-007.png and 1000 gives page-1000.png. Even a
// 20-digit number needs only 30 bytes with its terminator, so the buffer holds every std::size_t.
std::string PageName(std::size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03zu.png", number);
  return name;
}

}  // namespace

// Reads the stream up to the bound, interprets it into pages, then writes the PDF and, if asked,
// the PNGs. Nothing is written before the input has been read and the output path compared with
// it.
static int CommandMain(int argc, char** argv) {
  CLI::App app{
      "Renders a printer stream (such as work/printer.prn) as a 9-pin Epson-compatible printer "
      "would print it on US-letter paper: one PDF page per printed page, text at 10 characters per "
      "inch as real text, bit images as dots. " +
      Bounds()};
  std::string file;
  std::string pdf;
  std::string png_folder;
  int dpi = 150;
  app.add_option("FILE", file, "the printer stream")->required();
  app.add_option("-o", pdf, "the PDF to write (default: FILE with .pdf)");
  app.add_option("--png", png_folder, "also write each page as DIR/page-001.png, ...");
  app.add_option("--dpi", dpi, "dots per inch of the PNGs")
      ->check(CLI::Range(printout::kLeastDpi, printout::kMostDpi))
      ->capture_default_str();
  app::AddCommandManners(app, "gdl-print", kExitStatuses);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version requests arrive as ParseError too; exit() returns 0 for them, and other
    // results become ExitBadInput.
    return app.exit(error) == 0 ? ExitRendered : ExitBadInput;
  }

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "gdl-print: cannot read " << file << "\n";
    return ExitBadInput;
  }
  // Read in pieces, so a small stream takes little memory and a huge one
  // no more than the bound.
  std::string stream;
  char piece[1 << 16];
  // The loop may go past the bound by up to one piece. That surplus is what shows below that the
  // stream was longer than the bound.
  while (stream.size() <= kMostInputBytes && in.read(piece, sizeof piece).gcount() > 0) {
    stream.append(piece, static_cast<std::size_t>(in.gcount()));
  }
  // Only badbit means a failed read; failbit is also set by a normal end of file.
  if (in.bad()) {
    std::cerr << "gdl-print: cannot read " << file << "\n";
    return ExitBadInput;
  }
  if (stream.size() > kMostInputBytes) {
    // A long stream is cut to exactly the bound and still rendered, with a warning.
    stream.resize(kMostInputBytes);
    std::cerr << "gdl-print: " << file << ": only the first " << (kMostInputBytes >> 20)
              << " MiB are rendered\n";
  }

  const printout::Printout printed = printout::Interpret(stream);
  for (const auto& warning : printed.warnings) {
    std::cerr << "gdl-print: " << file << ": " << warning << "\n";
  }
  // An empty printout is not an error, but it leaves before any output is opened, so an existing
  // PDF stays as it was.
  if (printed.pages.empty()) {
    std::cerr << "gdl-print: " << file << " prints nothing; no file written\n";
    return ExitRendered;
  }

  // work/printer.prn gives work/printer.pdf. A FILE that already ends in .pdf gives its own name,
  // which the comparison below refuses.
  if (pdf.empty()) pdf = std::filesystem::path(file).replace_extension(".pdf").string();
  std::error_code error;
  // Resolving links and dots lets different spellings of one file compare equal. The weak form
  // also accepts an output that does not exist yet.
  const auto output = std::filesystem::weakly_canonical(pdf, error);
  // The first !error has to be tested before the second call, which reuses the same variable and
  // would overwrite it.
  if (!error && output == std::filesystem::weakly_canonical(file, error) && !error) {
    std::cerr << "gdl-print: the PDF would overwrite " << file << "; name another with -o\n";
    return ExitBadInput;
  }
  int status = ExitRendered;
  // A failed PDF does not stop the PNGs; the status is kept and returned after them.
  if (const std::string failure = printout::WritePdf(printed, pdf); !failure.empty()) {
    std::cerr << "gdl-print: cannot write " << pdf << ": " << failure << "\n";
    status = ExitOutputFailed;
  }
  if (!png_folder.empty()) {
    // A folder that already exists is no error here.
    std::filesystem::create_directories(png_folder, error);
    if (error) {
      std::cerr << "gdl-print: cannot make " << png_folder << ": " << error.message() << "\n";
      return ExitOutputFailed;
    }
    // Pages are numbered from 1 in the file names. The first page that cannot be written ends the
    // command, and the pages written before it stay.
    for (std::size_t page = 0; page < printed.pages.size(); ++page) {
      const auto path = std::filesystem::path(png_folder) / PageName(page + 1);
      if (const std::string failure = printout::WritePng(printed.pages[page], path, dpi);
          !failure.empty()) {
        std::cerr << "gdl-print: cannot write " << path.string() << ": " << failure << "\n";
        return ExitOutputFailed;
      }
    }
  }
  return status;
}

// An exception that escapes ends the command with 2, the status for bad input.
int main(int argc, char** argv) {
  return app::RunGuarded("gdl-print", ExitBadInput, [&] { return CommandMain(argc, argv); });
}
