// The built program in tmux at the sizes operators' terminals have: the
// whole program screen is visible, the graphics screen fills the terminal,
// and a terminal that grows is drawn again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/whole_sample_keys.h"
#include "platform/frontends/terminal/graphics_text.h"
#include "platform/frontends/terminal/terminal_layout.h"
#include "platform/frontends/terminal/tests/row_columns.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ColumnOf;

constexpr auto kPatience = std::chrono::seconds(60);  // the sanitizer build is slow

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class TerminalSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux > /dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
    std::random_device entropy;
    const std::string name = "gdl-terminal-" + std::to_string(entropy());
    folder_ = fs::temp_directory_path() / name;
    const std::string prepare =
        std::string("bash ") + GDL_SOURCE_DIR + "/scripts/prepare-folder.sh " + folder_.string();
    ASSERT_EQ(std::system((prepare + " > /dev/null").c_str()), 0);
    std::ofstream(folder_ / "keys.txt") << FormAndRunKeys();
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server");
    if (folder_.empty()) return;
    // The hang-up makes the program rescue its unsaved run into the folder:
    // it goes once the program has ended.
    // "[/]tmp/..." matches the program's command line but not this shell's own.
    const std::string folder = folder_.string();
    const std::string running =
        "pgrep -f -- '[" + folder.substr(0, 1) + "]" + folder.substr(1) + "' > /dev/null";
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while (std::system(running.c_str()) == 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fs::remove_all(folder_);
  }

  std::string Tmux(const std::string& arguments) {
    return Output("tmux -S " + socket_ + " " + arguments + " 2>/dev/null");
  }

  void Start(int columns, int rows) {
    // A server of its own for each start: one just killed may still be
    // going away on its socket.
    socket_ = (folder_ / ("tmux-" + std::to_string(++starts_) + ".socket")).string();
    const std::string program = std::string(GDL_BINARY) +
                                " --display terminal --clock fast --terminal-graphics symbols"
                                " --start 2000-03-15T10:20:30 --dir " +
                                folder_.string() + " --keys " + (folder_ / "keys.txt").string();
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " '" + program + "; sleep 60'");
  }

  std::vector<std::string> Screen() { return Lines(Tmux("capture-pane -p")); }
  // The screen with its colours as escape sequences.
  std::vector<std::string> ColouredScreen() { return Lines(Tmux("capture-pane -p -e")); }

  // The screen once `part` is on it and it holds still; empty after the patience runs out, and
  // the last screen seen in `last_seen_`.
  std::vector<std::string> WaitFor(const std::string& part) {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    std::vector<std::string> previous;
    while (std::chrono::steady_clock::now() < give_up) {
      auto screen = Screen();
      // A frame may still be on its way to the terminal: the screen counts
      // once two looks in a row agree.
      bool found = false;
      for (const auto& line : screen) found = found || line.find(part) != std::string::npos;
      if (found && screen == previous) return screen;
      previous = screen;
      last_seen_.clear();
      for (const auto& line : screen) last_seen_ += line + "\n";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  fs::path folder_;
  // The servers' sockets are in the test's folder, so they go with it.
  std::string socket_;
  int starts_ = 0;
  std::string last_seen_;
};

constexpr char kKeysHelp[] = "F12 introduce the sample  Ctrl+C quit";

// The frame of the plot window: the rows of its top and bottom lines, and the columns of its sides.
struct Frame {
  int top = -1, bottom = -1, left = -1, right = -1;
};
Frame PlotFrame(const std::vector<std::string>& screen) {
  Frame frame;
  for (int row = 0; row < static_cast<int>(screen.size()); ++row) {
    const std::string& line = screen[static_cast<std::size_t>(row)];
    if (frame.top < 0 && line.find("AB123 - S1") != std::string::npos) {
      frame.top = row + 1;
      frame.left = ColumnOf(line, "╔");
      frame.right = ColumnOf(line, "╗");
    }
    if (frame.left > 0 && frame.bottom < 0 && ColumnOf(line, "╚") == frame.left)
      frame.bottom = row + 1;
  }
  return frame;
}

TEST_F(TerminalSessionTest, EveryRowOfTheProgramIsVisibleAndThePictureFillsTheTerminal) {
  if (!GDL_WITH_CHAFA) GTEST_SKIP() << "built without the terminal's picture";
  struct Case {
    int columns, rows;
    Frame frame;
  };
  // The frame spans the program's rows 1 to 24 and its columns 1 to 80, scaled.
  const Case cases[] = {
      {80, 25, {1, 24, 1, 80}},
      {100, 30, {1, 27, 11, 90}},
      {200, 60, {1, 55, 22, 177}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    Start(c.columns, c.rows);
    const auto screen = WaitFor("Phi Percentages");
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(c.rows)) << last_seen_;
    const Frame frame = PlotFrame(screen);
    EXPECT_EQ(frame.top, c.frame.top);
    EXPECT_EQ(frame.bottom, c.frame.bottom);
    EXPECT_EQ(frame.left, c.frame.left);
    EXPECT_EQ(frame.right, c.frame.right);
    if (c.rows == 25) {
      EXPECT_NE(Tmux("display -p '#{pane_title}'").find(kKeysHelp), std::string::npos);
    } else {
      EXPECT_NE(screen.back().find(kKeysHelp), std::string::npos) << screen.back();
    }
    Tmux("kill-server");
  }
}

TEST_F(TerminalSessionTest, ATerminalTooSmallSaysSoAndTheProgramGoesOnWhenItGrows) {
  Start(80, 24);
  EXPECT_FALSE(WaitFor("the program needs 80x25").empty());
  Tmux("resize-window -x 100 -y 30");
  const auto screen = WaitFor("Phi Percentages");
  ASSERT_EQ(screen.size(), 30u) << last_seen_;
  EXPECT_EQ(PlotFrame(screen).left, 11);
  EXPECT_NE(screen.back().find(kKeysHelp), std::string::npos) << screen.back();
}

// The colour sequence in force where `part` starts on a captured row.
std::string ColourBefore(const std::string& row, const std::string& part) {
  const auto at = row.find(part);
  if (at == std::string::npos) return "";
  const auto escape = row.rfind("\x1b[", at);
  return escape == std::string::npos ? "" : row.substr(escape, row.find('m', escape) - escape);
}

// The menu's lines stand where the window shows them: at the same share of
// the picture as their program cells, which the window scales evenly.
TEST_F(TerminalSessionTest, TheMenuStandsWhereTheWindowShowsItAndItsHighlightHasItsOwnColour) {
  std::ofstream(folder_ / "keys.txt")
      << FormAndRunKeys() << "key Esc\nkey Esc\nuntil Select the action\nkey Down\nwait 600\n";
  struct Line {
    std::string text;
    int row, column;  // its program cell, from 0
  };
  const Line items[] = {
      {"1. REPLOT", 7, 16},
      {"2. PRINT & SAVE", 8, 16},
      {"9. NEXT SAMPLE", 15, 16},
      {"B. QUIT - Exit", 17, 16},
  };
  // Titles and footers are centred on their frame lines: the centre in half
  // cells, and the label's width in columns with its blanks.
  struct Label {
    std::string text;
    int row, centre_twice, width;
  };
  const Label labels[] = {
      {"Select the action you wish to take.", 6, 14 + 65 + 1, 37},
      {"<Character> ↑ ↓ ◄─┘ or use mouse", 18, 14 + 65 + 1, 34},
      {"Use ESC for options or ← → to rescale", 23, 80, 39},
  };
  const auto at = [](const platform::CellBox& box, int row) {
    return platform::ScaledCell(box.top, box.height, row, 25) - 1;
  };
  for (const auto& size : {std::pair{80, 26}, {100, 30}, {200, 60}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    Start(size.first, size.second);
    auto screen = WaitFor("2. PRINT & SAVE");
    ASSERT_FALSE(screen.empty()) << last_seen_;
    const platform::CellBox box = platform::LayOut({size.first, size.second}).picture;
    ASSERT_GE(static_cast<int>(screen.size()), box.top + box.height - 1);
    for (const Line& line : items) {
      SCOPED_TRACE(line.text);
      const std::string& row = screen[static_cast<std::size_t>(at(box, line.row))];
      EXPECT_EQ(ColumnOf(row, line.text),
                platform::ScaledCell(box.left, box.width, line.column, 80))
          << row;
    }
    for (const Label& label : labels) {
      SCOPED_TRACE(label.text);
      const std::string& row = screen[static_cast<std::size_t>(at(box, label.row))];
      const int start = ColumnOf(row, label.text);
      ASSERT_GT(start, 0) << row;
      EXPECT_NEAR(start - 1 + label.width / 2, box.left + label.centre_twice * box.width / 160, 1)
          << row;
    }
    // The menu's frame is whole around its title and footer.
    const std::string& top = screen[static_cast<std::size_t>(at(box, 6))];
    const std::string& bottom = screen[static_cast<std::size_t>(at(box, 18))];
    EXPECT_EQ(ColumnOf(top, "╔"), platform::ScaledCell(box.left, box.width, 14, 80)) << top;
    EXPECT_EQ(ColumnOf(top, "╗"), platform::ScaledCell(box.left, box.width, 65, 80)) << top;
    EXPECT_EQ(ColumnOf(bottom, "╚"), platform::ScaledCell(box.left, box.width, 14, 80)) << bottom;
    EXPECT_EQ(ColumnOf(bottom, "╝"), platform::ScaledCell(box.left, box.width, 65, 80)) << bottom;
    const auto coloured = ColouredScreen();
    std::string first, second;
    for (const auto& row : coloured) {
      if (first.empty()) first = ColourBefore(row, "1. REPLOT");
      if (second.empty()) second = ColourBefore(row, "2. PRINT & SAVE");
    }
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second) << "the highlight on line 2 is drawn in colours of its own";
    Tmux("kill-server");
  }
}

}  // namespace
