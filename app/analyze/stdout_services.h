// The screen and the printer of gdl-analyze: both write to standard output,
// in the order the program produces them.
#pragma once

#include <ostream>

#include "platform/printer.h"
#include "platform/text_stream_display.h"

namespace analyze {

// Text printed on the screen goes out as it stands, a line end as "\n".
class StdoutDisplay : public platform::TextStreamDisplay {
 public:
  explicit StdoutDisplay(std::ostream& out);
};

// The printer's bytes, line ends included, unchanged.
class StdoutPrinter : public platform::Printer {
 public:
  explicit StdoutPrinter(std::ostream& out) : out_(out) {}
  void Write(std::string_view bytes) override;

 private:
  std::ostream& out_;
};

}  // namespace analyze
