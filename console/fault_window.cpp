#include "console/fault_window.h"

#include <vector>

#include "console/windows.h"
#include "platform/display.h"
#include "platform/services.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

// Lines of at most FaultLineWidth, broken at blanks where a word allows.
std::vector<std::string> Wrapped(const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > FaultLineWidth) {
    auto cut = rest.rfind(' ', FaultLineWidth);
    if (cut == std::string::npos || cut == 0) cut = FaultLineWidth;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace

void ShowFault(const std::string& what, const std::string& reason, const std::string& advice) {
  const LineArray usual = ErrorLines;
  const WindowRecord record = ErrorWindow;
  const int last = ErrorLines.UpperBound();
  for (int line = 1; line <= last; ++line) ErrorLines(line).clear();
  ErrorLines(1) = Wrapped(what).front();
  const auto reason_lines = Wrapped(reason);
  // Line 1 is what failed and the last line the advice; the reason gets
  // the lines between, its end cut when it is longer.
  for (int line = 2; line < last && line - 2 < static_cast<int>(reason_lines.size()); ++line)
    ErrorLines(line) = reason_lines[static_cast<std::size_t>(line - 2)];
  ErrorLines(last) = Wrapped(advice).front();

  ErrorWindow.Kind = KindWaitKey;
  platform::Screen().Beep();
  if (platform::Screen().Mode() == platform::ScreenMode::Graphics) {
    WindowOpenGraphic(ErrorWindow, ErrorLines, ErrorTitle, " Press any key ");
  } else {
    WindowOpen(ErrorWindow, ErrorLines, ErrorTitle, " Press any key ");
  }
  WindowClose();
  ErrorWindow = record;
  ErrorLines = usual;
}

}  // namespace gdl
