#include "console/windows.h"

#include <algorithm>

#include "console/key_codes.h"
#include "console/mouse.h"
#include "platform/display.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr int kLastTextPage = 7;
constexpr int kLastGraphicsPage = 1;
constexpr int kMotionStep = 17;  // mickeys summed before the highlight moves

struct FrameCharacters {
  char top_left, top_right, bottom_left, bottom_right, vertical, horizontal;
};

constexpr FrameCharacters kFrames[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'},
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'},
};

[[noreturn]] void WindowError(const std::string& message, bool to_text_screen) {
  auto& screen = platform::Screen();
  if (to_text_screen) screen.SetScreenMode(platform::ScreenMode::Text);
  screen.SetPages(0, 0);
  screen.Print(message);
  screen.NewLine();
  throw platform::ProgramExit{platform::kExitFatalError, ""};
}

std::string Fit(const std::string& text, int width) {
  std::string fitted = text.substr(0, static_cast<std::size_t>(width));
  fitted.resize(static_cast<std::size_t>(width), ' ');
  return fitted;
}

struct Geometry {
  int lines;   // n
  int width;   // W
  int bottom;  // B
  int right;   // R
};

void DrawFrame(const WindowRecord& w, const LineArray& lines, const Geometry& g,
               const std::string& title, const std::string& footer) {
  auto& screen = platform::Screen();
  const FrameCharacters& f = kFrames[w.Edge];
  const std::string horizontals(static_cast<std::size_t>(g.width + 2), f.horizontal);
  screen.Locate(w.Row, w.Col);
  screen.SetColor(w.FrameFg, w.FrameBg);
  screen.Print(f.top_left + horizontals + f.top_right);
  for (int r = w.Row + 1; r <= g.bottom - 1; ++r) {
    const int index = r - w.Row;
    screen.Locate(r, w.Col);
    screen.SetColor(w.FrameFg, w.FrameBg);
    screen.Print(std::string(1, f.vertical));
    screen.SetColor(w.TextFg, w.TextBg);
    std::string text = " ";
    text += Fit(index <= g.lines ? lines(index) : "", g.width);
    screen.Print(text += ' ');
    screen.SetColor(w.FrameFg, w.FrameBg);
    screen.Print(std::string(1, f.vertical));
  }
  screen.Locate(g.bottom, w.Col);
  screen.Print(f.bottom_left + horizontals + f.bottom_right);
  const auto centred = [&](const std::string& text) {
    return (w.Col + g.right - static_cast<int>(text.size()) + 1) / 2;
  };
  if (!title.empty()) {
    screen.Locate(w.Row, centred(title));
    screen.SetColor(w.TitleFg, w.TitleBg);
    screen.Print(title);
  }
  if (!footer.empty()) {
    screen.Locate(g.bottom, centred(footer));
    screen.SetColor(w.FootFg, w.FootBg);
    screen.Print(footer);
  }
}

void DrawMenuLine(const WindowRecord& w, const LineArray& lines, int width, int line,
                  bool highlighted) {
  auto& screen = platform::Screen();
  screen.Locate(w.Row + line, w.Col + 2);
  if (highlighted) {
    screen.SetColor(w.HighFg, w.HighBg);
  } else {
    screen.SetColor(w.TextFg, w.TextBg);
  }
  screen.Print(Fit(lines(line), width));
}

std::string BuildHotKeys(const LineArray& lines, int count) {
  std::string hot_keys;
  for (int i = 1; i <= count; ++i) {
    const std::string& text = lines(i);
    const auto first = text.find_first_not_of(' ');
    bool found = false;
    for (std::size_t at = first == std::string::npos ? text.size() : first; at < text.size();
         ++at) {
      char c = text[at];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (hot_keys.find(c) == std::string::npos) {
        hot_keys += c;
        found = true;
        break;
      }
    }
    if (!found) WindowError("Error: Windows - No unique character", true);
  }
  return hot_keys;
}

bool IsHotKeyCandidate(Integer key, bool graphic) {
  if (!graphic) return key >= 1 && key <= 255;
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

void RunMenu(WindowRecord& w, const LineArray& lines, const Geometry& g, bool graphic) {
  const int n = g.lines;
  int highlight = (w.Result >= 1 && w.Result <= n - 1) ? w.Result : 1;
  w.Result = 0;
  Integer horizontal = 0, vertical = 0;
  MouseMotion(horizontal, vertical);
  int motion_sum = 0;
  const std::string hot_keys = BuildHotKeys(lines, n);
  int drawn_highlight = 0;
  // The button chooses as it goes down: one held since before the menu
  // opened (the click that chose in the menu before) chooses nothing.
  bool left = false, right = false;
  Integer x = 0, y = 0;
  MouseState(left, right, x, y);
  bool left_was_down = left;
  while (w.Result == 0) {
    MouseMotion(horizontal, vertical);
    motion_sum += vertical;
    if (motion_sum < -kMotionStep) {
      motion_sum = 0;
      if (highlight > 1) --highlight;
    } else if (motion_sum > kMotionStep) {
      motion_sum = 0;
      if (highlight < n) ++highlight;
    }
    Integer key = InKeyCode();
    if (key >= 'a' && key <= 'z') key = static_cast<Integer>(key - 'a' + 'A');
    if (key == KeyUp) {
      if (highlight > 1) --highlight;
    } else if (key == KeyDown) {
      if (highlight < n) ++highlight;
    } else if (key == KeyEnter) {
      w.Result = static_cast<Integer>(highlight);
    } else if (key == KeyEsc) {
      w.Result = -1;
    } else if (IsHotKeyCandidate(key, graphic)) {
      const auto at = hot_keys.find(static_cast<char>(key));
      w.Result = at == std::string::npos ? 0 : static_cast<Integer>(at + 1);
      if (w.Result != 0) highlight = w.Result;
    } else {
      w.Result = 0;
    }
    MouseState(left, right, x, y);
    if (left && !left_was_down) w.Result = static_cast<Integer>(highlight);
    left_was_down = left;
    if (highlight != drawn_highlight) {
      if (drawn_highlight != 0) DrawMenuLine(w, lines, g.width, drawn_highlight, false);
      DrawMenuLine(w, lines, g.width, highlight, true);
      drawn_highlight = highlight;
    }
  }
}

void Open(WindowRecord& w, const LineArray& lines, const std::string& title,
          const std::string& footer, bool graphic) {
  auto& screen = platform::Screen();
  Integer mode = 0, columns = 0, page = 0;
  VideoState(mode, columns, page);
  const int cursor_row = screen.CursorRow();
  const int cursor_column = screen.CursorColumn();

  const int shown = page;
  const int next = shown + 1;
  if (next > (graphic ? kLastGraphicsPage : kLastTextPage)) {
    WindowError("Error: Windows - not enough video pages", false);
  }
  screen.CopyPage(shown, next);
  screen.SetPages(next, shown);

  if (lines.LowerBound != 1 || lines.UpperBound() < 1) {
    WindowError("Error: Windows - text array dimensioned incorrectly", false);
  }
  Geometry g{};
  g.lines = lines.UpperBound();
  for (const auto& line : lines.Lines) g.width = std::max(g.width, static_cast<int>(line.size()));
  const bool panel = graphic && w.Kind == KindPanel;
  if (panel) {
    g.bottom = 24;
    g.right = 80 - w.Col;
    g.width = 77 - w.Col;
  } else {
    g.bottom = w.Row + g.lines + 1;
    g.right = w.Col + g.width + 3;
  }
  if (w.Row < 1 || w.Col < 1 || g.bottom > platform::kTextRows || g.right > columns) {
    WindowError("Error: Windows - part of window is off screen", false);
  }
  if (panel) {
    // The panel's interior stays the graphics viewport after the window closes.
    screen.SetViewport(w.Col * 8 + 1, w.Row * 14 + 1, 631, 321, 3, 1);
  }
  if (graphic) {
    w.FrameFg = 1;
    w.FrameBg = 0;
    w.TextFg = 1;
    w.TextBg = 0;
    w.HighFg = 3;
    w.HighBg = 0;
    w.TitleFg = 3;
    w.TitleBg = 0;
    w.FootFg = 3;
    w.FootBg = 0;
  }
  if (w.Edge < 0 || w.Edge > 2) WindowError("Error: Windows - Edge line type incorrect", false);

  DrawFrame(w, lines, g, title, footer);
  screen.SetPages(next, next);

  if (w.Kind == KindWaitKey) {
    Integer key = 0;
    while ((key = InKeyCode()) == 0) {
    }
    w.Result = key;
  } else if (w.Kind == KindMenu) {
    RunMenu(w, lines, g, graphic);
  } else {
    w.Result = 0;
  }
  screen.Locate(cursor_row, cursor_column);
}

void ShowError(bool graphic) {
  if (graphic) {
    WindowOpenGraphic(ErrorWindow, ErrorLines, ErrorTitle, "");
  } else {
    WindowOpen(ErrorWindow, ErrorLines, ErrorTitle, "");
  }
  platform::Screen().Beep();
  PauseOneSecond();
  WindowClose();
  ErrorLines(1) = "Incorrect information entered.";
  ErrorLines(2) = "Please re-enter.";
}

}  // namespace

void VideoState(Integer& mode, Integer& columns, Integer& page) {
  const auto state = platform::Screen().VideoState();
  mode = static_cast<Integer>(state.mode);
  columns = static_cast<Integer>(state.columns);
  page = static_cast<Integer>(state.page);
}

void WindowOpen(WindowRecord& record, const LineArray& lines, const std::string& title,
                const std::string& footer) {
  Open(record, lines, title, footer, false);
}

void WindowOpenGraphic(WindowRecord& record, const LineArray& lines, const std::string& title,
                       const std::string& footer) {
  Open(record, lines, title, footer, true);
}

void WindowClose() {
  Integer mode = 0, columns = 0, page = 0;
  VideoState(mode, columns, page);
  if (page != 0) platform::Screen().SetPages(page - 1, page - 1);
}

void ShowInputError() {
  ShowError(false);
}
void ShowInputErrorGraphic() {
  ShowError(true);
}

}  // namespace gdl
