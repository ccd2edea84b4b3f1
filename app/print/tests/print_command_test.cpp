// gdl-print on the printer stream of a whole sample, and the program's pdf
// and |command printer sinks, with the built programs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/whole_sample_keys.h"
#include "platform/testing/fifo_reader.h"
#include "platform/testing/test_files.h"
#include "printout/page_model.h"
#include "printout/tests/png_pixels.h"

namespace {

namespace fs = std::filesystem;
using printout::testing::PngPixels;
using ::testing::HasSubstr;

constexpr int kDpi = 300;
constexpr int kLinesPerPlot = 27;
constexpr int kPlotColumns = 480;
// ESC K and a column count, low byte first: 0xE0 + 256 * 0x01 = 224 + 256 = 480, the same as
// kPlotColumns.
const std::string kBitImage = "\x1bK\xe0\x01";

using platform::testing::ReadFile;

// Keeps empty parts, and adds one after a separator at the end: "a\fb\f" gives "a", "b" and "".
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find(separator, at)) != std::string::npos;
       at = end + separator.size()) {
    parts.push_back(text.substr(at, end - at));
  }
  parts.push_back(text.substr(at));
  return parts;
}

// The line with its blanks run together and trimmed: pdftotext spaces
// columns by its own judgement.
std::string Words(const std::string& line) {
  std::string words;
  for (char c : line) {
    // A blank is dropped at the start or after another blank, so at most one is left at the end
    // for pop_back to remove: "  a   b " becomes "a b".
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// Drops lines that are empty or blank, so two texts can be compared whatever number of blank lines
// separates their rows.
std::vector<std::string> NonEmptyWords(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (!Words(line).empty()) out.push_back(Words(line));
  }
  return out;
}

// The whole sample with every printout: PRINT & SAVE, PRINT AGAIN, PRINT
// SCREEN (with a picture of the screen it prints), then QUIT.
std::string EveryPrintoutKeys(const fs::path& screen) {
  std::string keys = WholeSampleKeys();
  // Cuts from the last "key B" step to the end, so that more printouts can be asked for before the
  // same step is put back last. The step has to be there: with npos, erase would throw
  // std::out_of_range.
  keys.erase(keys.rfind("key B\n"));
  // The menu is up on page 1; the plot it prints is on page 0.
  return keys + "key 3\nwait 5\nuntil Select the action\nsnap-page 0 " + screen.string() +
         "\nkey 4\nwait 5\nuntil Select the action\nkey B\n";
}

// std::system returns a wait status, not the exit code. A shell that did not exit normally gives
// -1, which equals none of the statuses that the tests expect.
int Status(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test works in a temporary folder of its own, filled by the prepare script. Keys, streams,
// PDFs and error logs all go there, so the tests share no files. RunProgram starts the logging
// program and Print starts gdl-print, each through the shell.
class PrintCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system(prepare.c_str()), 0);
  }

  // The fixed start time and scripted keys make runs repeatable, which the comparison of two
  // separate runs further down relies on. The options are pasted into a shell command, so a caller
  // has to quote what the shell must not interpret.
  int RunProgram(const std::string& keys, const std::string& options = "") {
    // The temporary stream is closed at the end of this statement, so the keys are on disk before
    // the program opens them.
    std::ofstream(folder_ / "keys.txt") << keys;
    return Status(std::string(GDL_BINARY) + " --display headless --dir " + folder_.string() +
                  " --start 2000-03-15T10:20:30 --keys " + (folder_ / "keys.txt").string() + " " +
                  options + " > /dev/null 2> " + (folder_ / "gdl-stderr.txt").string());
  }
  // The log is a different file from the one RunProgram writes, and each call replaces it:
  // Stderr() speaks of the latest gdl-print run only.
  int Print(const std::string& arguments) {
    return Status(std::string(GDL_PRINT_BINARY) + " " + arguments + " > /dev/null 2> " +
                  (folder_ / "stderr.txt").string());
  }
  std::string Stderr() const { return ReadFile(folder_ / "stderr.txt"); }
  std::vector<std::string> PdfPages(const fs::path& pdf) const {
    const fs::path text = folder_ / "text.txt";
    // A PDF that cannot be read gives no pages, so a caller's at(0) throws and fails its test. The
    // -layout option keeps the columns of a table row on one line.
    if (Status("pdftotext -layout " + pdf.string() + " " + text.string()) != 0) return {};
    // pdftotext ends each page with a form feed, so the list has one part more than the PDF has
    // pages.
    return Split(ReadFile(text), "\f");
  }

  // Has to be declared before folder_, which is initialised from its path.
  const platform::testing::TemporaryFolder temporary_{"gdl-print"};
  const fs::path folder_ = temporary_.path();
};

// Runs a whole session with its three printouts, then renders the stream to PDF and PNGs. The
// tests compare the renderings with the raw bytes kept in stream_ and with the picture taken of
// the screen.
class WholeSamplePrintout : public PrintCommandTest {
 protected:
  void SetUp() override {
    PrintCommandTest::SetUp();
    ASSERT_EQ(RunProgram(EveryPrintoutKeys(folder_ / "screen.png")), 0)
        << ReadFile(folder_ / "gdl-stderr.txt");
    stream_ = ReadFile(folder_ / "printer.prn");
    // Without -o the PDF lands beside the stream as printer.pdf, where the tests look for it.
    ASSERT_EQ(Print((folder_ / "printer.prn").string() + " --png " + (folder_ / "png").string() +
                    " --dpi " + std::to_string(kDpi)),
              0)
        << Stderr();
  }

  std::string stream_;
};

TEST_F(WholeSamplePrintout, ThePdfHoldsTheReportAndThePhiTableLineForLine) {
  EXPECT_EQ(Stderr(), "");
  // The printed lines up to the plot's banner, after the page length set-up.
  const std::string report = stream_.substr(0, stream_.find("\x1b"
                                                            "A"));
  // Both sides are reduced to the same form, blanks joined and empty lines dropped, so the
  // comparison is about words and their order, not spacing.
  std::vector<std::string> expected = NonEmptyWords(Split(report, "\r\n"));
  expected.erase(expected.begin());  // ESC C 0 11 prints nothing
  // Guards against an empty or shortened report, with which the comparisons below would pass too
  // easily.
  ASSERT_GT(expected.size(), 20u);
  ASSERT_EQ(expected.front(), "Lab Number AB123");
  const auto pages = PdfPages(folder_ / "printer.pdf");
  ASSERT_EQ(pages.size(), 4u);  // three pages, then what follows the last form feed
  for (int page : {0, 1}) {     // PRINT & SAVE, then PRINT AGAIN
    const auto lines = NonEmptyWords(Split(pages[static_cast<std::size_t>(page)], "\n"));
    // Has to be fatal: the next check builds a range of expected.size() lines, which would run
    // past the end of a shorter page. Lines after the report are allowed.
    ASSERT_GE(lines.size(), expected.size()) << "page " << page + 1;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected)
        << "page " << page + 1;
  }
  // Looks at the text before its blanks are joined, so this one row also pins the column spacing.
  EXPECT_THAT(pages[0], HasSubstr("-1.0        3123       0.900%"));
  EXPECT_TRUE(NonEmptyWords(Split(pages[2], "\n")).empty());  // the screen print is a picture
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(fs::exists(folder_ / "png" / ("page-00" + std::to_string(page) + ".png")));
  }
  EXPECT_FALSE(fs::exists(folder_ / "png" / "page-004.png"));
}

// Takes the plot's bytes straight from the stream, works out where each dot belongs on the page,
// and looks there in the rendered PNG for ink or bare paper.
TEST_F(WholeSamplePrintout, ThePlotsDotsSitWhereTheBitImageBytesPutThem) {
  // The plot's 27 lines of ESC K 480 columns, the frame lines included.
  const std::size_t first = stream_.find(kBitImage);
  ASSERT_NE(first, std::string::npos);
  std::vector<std::string> lines;
  // One plot line takes 4 bytes of command, 480 of columns and 2 of line end, so the next starts
  // 486 bytes on. The check inside the loop stops the test if the stream departs from that.
  for (std::size_t at = first; lines.size() < kLinesPerPlot; at += 4 + kPlotColumns + 2) {
    ASSERT_EQ(stream_.compare(at, 4, kBitImage), 0);
    lines.push_back(stream_.substr(at + 4, kPlotColumns));
  }
  // The plot starts below the text lines (1/6 inch each) and the ESC A 8
  // line's feed; its lines are 8/72 inch apart.
  const std::string before = stream_.substr(0, first);
  // One line feed is taken off because it belongs to the ESC A 8 line, which advances 8/72 = 1/9
  // inch and is added separately. With 40 line feeds, the plot would start 39/6 + 1/9 inch down.
  const int text_lines = static_cast<int>(std::count(before.begin(), before.end(), '\n')) - 1;
  const int plot_top = text_lines * printout::kUnitsPerInch / 6 + printout::kUnitsPerInch / 9;
  const PngPixels page((folder_ / "png" / "page-001.png").string());
  ASSERT_TRUE(page.Loaded());
  // Samples the centre of a dot, hence half a dot's diameter in both directions; its edge could
  // fall on a neighbouring pixel. Columns count from 1 at 60 to the inch, so column 61 lies one
  // inch, or 300 pixels at this resolution, right of column 1.
  const auto inked = [&](int line, int column, int pin) {
    const double x = printout::kLeftMargin + (column - 1) * printout::kUnitsPerInch / 60 +
                     printout::kDotDiameter / 2.0;
    const double y = plot_top + line * printout::kUnitsPerInch / 9 + pin * printout::kPinPitch +
                     printout::kDotDiameter / 2.0;
    return page.Inked(static_cast<int>(x * kDpi / printout::kUnitsPerInch),
                      static_cast<int>(y * kDpi / printout::kUnitsPerInch));
  };
  struct Place {
    int line;
    int column;  // 1 to 480
  };
  // The frame's corners and edges, boundary bars, bare paper, and in every
  // band the first dot of the curve.
  std::vector<Place> places = {{0, 1},    {0, 240}, {26, 240}, {26, 480}, {13, 1},
                               {13, 480}, {1, 12},  {1, 13},   {12, 250}, {25, 470}};
  for (int line = 1; line <= 25; ++line) {
    const std::string& bytes = lines[static_cast<std::size_t>(line)];
    for (int column = 2; column < kPlotColumns; ++column) {
      const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(column - 1)]);
      // 0 is bare paper and 255 a full-height bar, so the first byte between them is taken as part
      // of the curve.
      if (byte != 0 && byte != 255) {
        places.push_back({line, column});
        break;
      }
    }
  }
  int dots = 0;
  for (const Place& place : places) {
    const auto byte =
        static_cast<unsigned char>(lines[static_cast<std::size_t>(place.line)][place.column - 1]);
    // The high bit is the top pin: 128 inks pin 0 alone and 1 inks pin 7 alone. Pins without a bit
    // are checked as well, so stray ink fails the test too.
    for (int pin = 0; pin < 8; ++pin) {
      const bool expected = (byte & (0x80 >> pin)) != 0;
      dots += expected;
      EXPECT_EQ(inked(place.line, place.column, pin), expected)
          << "line " << place.line << " column " << place.column << " pin " << pin;
    }
  }
  // Ten places are fixed and each of the 25 bands adds at most one, so more than 30 means that the
  // curve was found in at least 21 bands.
  EXPECT_GT(places.size(), 30u);
  // Makes sure that enough of the compared positions carry ink; on bare paper alone the comparison
  // would prove little.
  EXPECT_GT(dots, 40);
  EXPECT_EQ(static_cast<unsigned char>(lines[13][0]), 255);    // the left frame
  // The frame's top edge is the lowest pin of the first line and its bottom edge the highest pin
  // of the last, so the frame closely encloses the bands between them.
  EXPECT_EQ(static_cast<unsigned char>(lines[0][240]), 1);     // the top frame line
  EXPECT_EQ(static_cast<unsigned char>(lines[26][240]), 128);  // the bottom frame line
}

// The picture was taken of page 0 just before PRINT SCREEN was chosen, so it shows what the third
// printed page should hold.
TEST_F(WholeSamplePrintout, TheScreenPrintIsTheScreenAtThePrintersProportions) {
  const PngPixels screen((folder_ / "screen.png").string());
  const PngPixels page((folder_ / "png" / "page-003.png").string());
  ASSERT_TRUE(screen.Loaded());
  ASSERT_TRUE(page.Loaded());
  ASSERT_EQ(screen.Width(), 640);
  ASSERT_EQ(screen.Height(), 350);
  // A screen pixel is a dot 1/120 inch wide across and 1/72 inch down, from
  // the top of the page.
  int mismatches = 0;
  int inked = 0;
  // Steps of 3 and 5 sample 117 rows by 128 columns, 14976 points spread over the whole screen.
  for (int y = 0; y < 350; y += 3) {
    for (int x = 0; x < 640; x += 5) {
      // The divisor is a floating-point number so that positions between whole units are not cut
      // off before the change to pixels.
      const double px = printout::kLeftMargin + x * printout::kUnitsPerInch / 120.0 +
                        printout::kDotDiameter / 2.0;
      const double py = y * printout::kUnitsPerInch / 72.0 + printout::kDotDiameter / 2.0;
      // Any colour but black counts as lit, since the printout has only ink or paper.
      const bool lit = screen.Rgb(x, y) != 0;
      inked += lit;
      mismatches += lit != page.Inked(static_cast<int>(px * kDpi / printout::kUnitsPerInch),
                                      static_cast<int>(py * kDpi / printout::kUnitsPerInch));
    }
  }
  // Two blank pictures would agree everywhere; this demands that enough sampled points are lit.
  EXPECT_GT(inked, 300);
  EXPECT_EQ(mismatches, 0);
  // Nothing beyond the picture: 640/120 inch across, 350/72 inch down.
  const int right = (printout::kLeftMargin + 640 * printout::kUnitsPerInch / 120) * kDpi /
                    printout::kUnitsPerInch;
  // 350 rows at 72 to the inch end at pixel 350 * 300 / 72 = 1458, after integer division.
  const int bottom = 350 * kDpi / 72;
  int stray = 0;
  for (int y = 0; y < page.Height(); y += 4) {
    for (int x = 0; x < page.Width(); x += 4) {
      // The 2 extra pixels leave room for rounding at the picture's edge, so only ink clearly
      // outside it counts as stray.
      stray += (x > right + 2 || y > bottom + 2) && page.Inked(x, y);
    }
  }
  EXPECT_EQ(stray, 0);
}

// Goes through the three exit statuses of gdl-print: 2 for an input or option it refuses, 1 for an
// output it cannot write, and 0 for a damaged stream that it can still render.
TEST_F(PrintCommandTest, ExitStatusesAndADamagedStream) {
  EXPECT_EQ(Print((folder_ / "missing.prn").string()), 2);
  EXPECT_THAT(Stderr(), HasSubstr("cannot read"));
  // "Lab" and its line end fill bytes 0 to 4, so ESC stands at byte 5. Its command announces 16 +
  // 256 * 0 = 16 columns, but only the bytes 1 and 2 follow; the warning checked below reports
  // these numbers.
  std::ofstream(folder_ / "cut.prn", std::ios::binary)
      << std::string{'L', 'a', 'b', '\r', '\n', '\x1b', 'K', 16, 0, 1, 2};
  // The resolution is below the range that --dpi accepts, so the option is refused before the
  // stream is read.
  EXPECT_EQ(Print((folder_ / "cut.prn").string() + " --dpi 5"), 2);
  fs::copy_file(folder_ / "cut.prn", folder_ / "cut.pdf");
  EXPECT_EQ(Print((folder_ / "cut.pdf").string()), 2);  // it would overwrite its input
  // Clears the copy away, so the cut.pdf read at the end can only come from the last run.
  fs::remove(folder_ / "cut.pdf");
  // The parent folder does not exist and is not made for a PDF, so opening the output fails with
  // 1.
  EXPECT_EQ(Print((folder_ / "cut.prn").string() + " -o " + (folder_ / "no" / "x.pdf").string()),
            1);
  EXPECT_THAT(Stderr(), HasSubstr("x.pdf: No such file or directory"));
  EXPECT_EQ(Print((folder_ / "cut.prn").string()), 0);
  EXPECT_THAT(Stderr(), HasSubstr("cut.prn: byte 5: bit image of 16 columns cut off after 2"));
  EXPECT_THAT(PdfPages(folder_ / "cut.pdf").at(0), HasSubstr("Lab"));
}

// -o names what to write into: a link's target is replaced and the link
// kept, a FIFO and a device are written in place, a failure says why.
TEST_F(PrintCommandTest, ThePdfIsWrittenIntoWhatOutNames) {
  const std::string stream = (folder_ / "lab.prn").string();
  std::ofstream(stream, std::ios::binary) << "Lab Number AB123\r\n\f";
  std::ofstream(folder_ / "old.pdf") << "old";
  // The link's target is relative and is resolved from the folder that holds the link.
  fs::create_symlink("old.pdf", folder_ / "link.pdf");
  EXPECT_EQ(Print(stream + " -o " + (folder_ / "link.pdf").string()), 0) << Stderr();
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.pdf"));
  EXPECT_THAT(PdfPages(folder_ / "old.pdf").at(0), HasSubstr("Lab Number AB123"));

  int piped = -1;
  // Opening a FIFO for writing waits until something opens it for reading, so the command has to
  // run while the helper reads.
  const std::string received = platform::testing::ReadFifoWhile(folder_ / "pipe.pdf", [&] {
    piped = Print(stream + " -o " + (folder_ / "pipe.pdf").string());
  });
  EXPECT_EQ(piped, 0) << Stderr();
  EXPECT_TRUE(received.starts_with("%PDF")) << received.substr(0, 20);
  // The path must still be a FIFO: an output written under another name and renamed over it would
  // have left a regular file.
  EXPECT_EQ(fs::status(folder_ / "pipe.pdf").type(), fs::file_type::fifo);

  const fs::path full = folder_ / "full";
  // Where the device cannot be made, this part is passed over and the test can still pass.
  if (platform::testing::MakeFullDevice(full)) {
    EXPECT_EQ(Print(stream + " -o " + full.string()), 1);
    EXPECT_THAT(Stderr(), HasSubstr("cannot write " + full.string() + ": No space left on device"));
    // A failed write must leave the device node in place as well.
    EXPECT_EQ(fs::status(full).type(), fs::file_type::character);
  }
}

TEST_F(PrintCommandTest, ThePdfSinkWritesAPdfPerPrintoutAndNumbersOn) {
  const fs::path pdfs = folder_ / "pdf";
  ASSERT_EQ(RunProgram(WholeSampleKeys(), "--printer pdf:" + pdfs.string()), 0)
      << ReadFile(folder_ / "gdl-stderr.txt");
  // The second run finds printout-001.pdf in the folder and has to go on with 002 and leave the
  // first in place.
  ASSERT_EQ(RunProgram(WholeSampleKeys(), "--printer pdf:" + pdfs.string()), 0);
  EXPECT_THAT(PdfPages(pdfs / "printout-001.pdf").at(0), HasSubstr("Lab Number AB123"));
  EXPECT_THAT(PdfPages(pdfs / "printout-002.pdf").at(0), HasSubstr("Lab Number AB123"));
  EXPECT_FALSE(fs::exists(pdfs / "printout-003.pdf"));
  // Choosing the PDF sink replaces the default printer file; it does not add to it.
  EXPECT_FALSE(fs::exists(folder_ / "printer.prn"));
}

TEST_F(PrintCommandTest, TheCommandSinkGetsOneJobPerPrintout) {
  fs::create_directories(folder_ / "jobs");
  const std::string jobs = (folder_ / "jobs").string();
  // The single quotes keep the outer shell from expanding the command. It counts the files already
  // in the folder before it writes its own, so the jobs are named job-0, job-1 and job-2 in order.
  ASSERT_EQ(RunProgram(EveryPrintoutKeys(folder_ / "screen.png"),
                       "--printer '|n=$(ls " + jobs + " | wc -l); cat > " + jobs + "/job-$n'"),
            0)
      << ReadFile(folder_ / "gdl-stderr.txt");
  // A second run with the same keys and start time prints to the default file, which gives the
  // stream to compare the jobs with.
  ASSERT_EQ(RunProgram(EveryPrintoutKeys(folder_ / "screen.png")), 0);
  std::string joined;
  for (int job = 0; job < 3; ++job) {
    const std::string bytes = ReadFile(folder_ / "jobs" / ("job-" + std::to_string(job)));
    // Each job has to end with its page ejected and the printer reset by ESC @, so that it leaves
    // no settings for the next one.
    EXPECT_TRUE(bytes.ends_with("\f\x1b@")) << job;
    joined += bytes;
  }
  EXPECT_FALSE(fs::exists(folder_ / "jobs" / "job-3"));
  // The jobs joined in order must equal the file byte for byte. Comparing inside EXPECT_TRUE keeps
  // the binary streams out of a failure message.
  EXPECT_TRUE(joined == ReadFile(folder_ / "printer.prn"));
}

// A sink that names no command or no folder is refused with status 2, the status for a bad command
// line.
TEST_F(PrintCommandTest, AnEmptyCommandOrFolderIsABadOption) {
  EXPECT_EQ(RunProgram("line\n", "--printer '|'"), 2);
  EXPECT_EQ(RunProgram("line\n", "--printer pdf:"), 2);
  // RunProgram replaces the log on each call, so this reads the message of the pdf: run alone.
  EXPECT_THAT(ReadFile(folder_ / "gdl-stderr.txt"), HasSubstr("pdf:DIR: the folder is missing"));
}

}  // namespace
