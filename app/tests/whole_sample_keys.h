// The keys of one whole sample on the default sand scenario: the form, the
// run, the phi window, PRINT & SAVE and QUIT.
#pragma once

#include <string>

// The form filled in and verified, and the run, to the phi table over the plot.
inline std::string FormAndRunKeys() {
  std::string keys =
      "until Press 'Enter'to start main program.\nline\nuntil When done\nline\n"
      "until Operator Name\nline Ann\nline Lab\nline CR1\nline PR1\nline S1\nline ab123\n"
      "line\nline 10\nline 8\nline 5\nline n\nuntil VERIFY\n";
  for (int i = 0; i < 11; ++i) keys += "line\n";
  keys +=
      "until All entries correct\nline\nuntil Waiting for sample\nwait 2\nintroduce\n"
      "until Phi Percentages\n";
  return keys;
}

inline std::string WholeSampleKeys() {
  return FormAndRunKeys() +
         "key Esc\nkey Esc\nuntil Select the action\nkey 2\nwait 5\n"
         "until Select the action\nkey B\n";
}
