// Cuts a printer stream into printouts: each one ends with the form feed
// and the ESC @ reset the program sends after every report, plot and screen
// print. Bytes inside bit images are data, never the end of a printout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace printout {

class PrintoutJobs {
 public:
  // Takes more of the stream; the printouts it completes, in order.
  std::vector<std::string> Add(std::string_view bytes);
  // What came after the last complete printout, handed over and forgotten.
  std::string TakeRest();
  const std::string& Rest() const { return pending_; }

 private:
  std::string pending_;
  std::size_t scanned_ = 0;  // pending_ is walked up to here
  bool after_form_feed_ = false;
};

}  // namespace printout
