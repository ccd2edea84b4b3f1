#include "analysis/screen_line.h"

#include "platform/display.h"
#include "platform/services.h"

namespace gdl {

void ShowLine(std::string_view text) {
  auto& screen = platform::Screen();
  screen.Print(text);
  screen.NewLine();
}

std::string NoResultReason;

void ShowNoResult(std::string_view reason) {
  NoResultReason = reason;
  ShowLine(reason);
  ShowLine("Please restart the sample.");
}

}  // namespace gdl
