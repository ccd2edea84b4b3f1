// The states that run once at start-up: Initialise and Title.
#pragma once

#include <string>

namespace gdl {

void Initialise();
void Title();

// The title screen's help text, one string that breaks into three screen
// lines at column 80 without splitting a word.
extern const std::string TitleHelpText;
// The title screen's maker line (row 7, column 15).
extern const std::string MakerLine;

}  // namespace gdl
