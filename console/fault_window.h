// A fault the operator can fix (a full disk, a printer offline, a damaged
// file): the error window says what failed and the system's reason, and
// stays until a key is pressed; the program then goes on.
#pragma once

#include <cstddef>
#include <string>

namespace gdl {

// The widest line the error window takes at its column.
inline constexpr std::size_t FaultLineWidth = 37;

// `what` on the first line, `reason` wrapped at blanks below it, `advice`
// on the last line; the error window's usual lines are kept for the next
// input error.
void ShowFault(const std::string& what, const std::string& reason, const std::string& advice);

}  // namespace gdl
