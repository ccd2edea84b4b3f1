#include "printout/tests/stream_fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "printout/interpreter.h"
#include "printout/printout_jobs.h"

namespace printout::testing {

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "printout fuzz: %s\n", what);
  std::abort();
}

}  // namespace

void RunStreamFuzzInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  Bounds bounds;
  bounds.pages = 12;
  bounds.dots = 20000;
  bounds.characters = 4000;
  const Printout printed = Interpret(stream, bounds);
  Check(printed.pages.size() <= bounds.pages, "more pages than the bound");
  Check(printed.warnings.size() <= kMostWarnings + 2, "too many warnings");
  std::size_t dots = 0;
  std::size_t characters = 0;
  for (const Page& page : printed.pages) {
    Check(page.length > 0, "a page without length");
    for (const Dot& dot : page.dots) {
      Check(dot.x >= 0 && dot.x < kLineWidth + kDotDiameter, "a dot off the line");
      Check(dot.y >= 0 && dot.y < page.length, "a dot off the page");
    }
    for (const PrintedCharacter& character : page.characters) {
      Check(character.x >= 0 && character.x + kCharacterWidth <= kLineWidth,
            "a character off the line");
      Check(character.y >= 0 && character.y < page.length, "a character off the page");
    }
    dots += page.dots.size();
    characters += page.characters.size();
  }
  Check(dots <= bounds.dots, "more dots than the bound");
  Check(characters <= bounds.characters, "more characters than the bound");
  const std::size_t memory = dots * sizeof(Dot) + characters * sizeof(PrintedCharacter) +
                             printed.pages.size() * sizeof(Page);
  Check(memory <= bounds.dots * sizeof(Dot) + bounds.characters * sizeof(PrintedCharacter) +
                      bounds.pages * sizeof(Page),
        "more memory than the bounds allow");

  // Cut in uneven pieces, the printouts and the rest are the stream again.
  PrintoutJobs jobs;
  std::string joined;
  std::size_t at = 0;
  for (std::size_t piece = 1; at < stream.size(); piece = piece * 3 % 17 + 1) {
    for (const std::string& job : jobs.Add(stream.substr(at, piece))) {
      Check(job.ends_with("\f\x1b@"), "a printout without its page end");
      joined += job;
    }
    at += std::min(piece, stream.size() - at);
  }
  joined += jobs.TakeRest();
  Check(joined == stream, "cutting into printouts changed the bytes");
}

}  // namespace printout::testing
