// The PC's print-screen service: the displayed graphics page as 8-pin
// double-density bit-image lines, eight screen rows to a line.
#pragma once

namespace gdl {

// Prints the displayed page of the graphics screen, every pixel that is not
// background as a dot; the text screen prints nothing. The page is not
// ejected: the caller ends it.
void PrintDisplayedScreen();

}  // namespace gdl
