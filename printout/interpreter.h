// A 9-pin ESC/P printer with US-letter paper, as pure code: the bytes it is
// sent become the pages it would print.
#pragma once

#include <string_view>

#include "printout/page_model.h"

namespace printout {

// Interprets a whole stream. Damaged input is rendered as far as it goes and
// warned about; the bounds stop it with a warning. The trailing page is left
// out when nothing is printed on it.
Printout Interpret(std::string_view stream, const Bounds& bounds = {});

// Whether the stream prints anything at all (a character or a dot).
bool PrintsAnything(std::string_view stream);

}  // namespace printout
